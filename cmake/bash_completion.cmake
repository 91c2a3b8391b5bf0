# Writes the bash completion of kalendro to OUTPUT, from what the program
# KALENDRO says of itself: its options from --help, its keywords and their
# arguments from the keyword records of --list-keywords. So the completion
# knows exactly the options and words the program does.
execute_process(COMMAND ${KALENDRO} --help options OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${KALENDRO} --help failed")
endif()
execute_process(COMMAND ${KALENDRO} --list-keywords OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${KALENDRO} --list-keywords failed")
endif()

# Options: the lines of --help that start with two blanks and a dash.
set(options)
string(REGEX MATCHALL "\n  -[^\n]*" option_lines "${help}")
foreach(line IN LISTS option_lines)
  string(REGEX MATCHALL "(^|[ ,])-[-a-zA-Z]*" names "${line}")
  foreach(name IN LISTS names)
    string(REGEX REPLACE "^[ ,\n]+" "" name "${name}")
    list(APPEND options "${name}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES options)
list(JOIN options " " options)

# Keywords, and a case for each argument that has words or is a path.
set(keywords)
set(cases)
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  string(REPLACE "\t" ";" fields "${line}")
  list(GET fields 0 keyword)
  list(APPEND keywords "${keyword}")
  list(LENGTH fields count)
  set(position 0)
  foreach(i RANGE 4 ${count})
    if(i EQUAL count)
      break()
    endif()
    math(EXPR position "${i} - 3")
    list(GET fields ${i} argument)
    string(REPLACE ":" ";" parts "${argument}")
    list(GET parts 0 kind)
    list(LENGTH parts part_count)
    if(part_count GREATER 2)
      list(GET parts 2 words)
      string(REPLACE "|" " " words "${words}")
      string(APPEND cases "      '${keyword} ${position}') words='${words}' ;;\n")
    elseif(kind STREQUAL "path")
      string(APPEND cases "      '${keyword} ${position}') files=1 ;;\n")
    elseif(kind STREQUAL "zone")
      string(APPEND cases "      '${keyword} ${position}') zones=1 ;;\n")
    elseif(kind STREQUAL "region")
      string(APPEND cases "      '${keyword} ${position}') regions=1 ;;\n")
    endif()
  endforeach()
endforeach()
list(JOIN keywords " " keywords)

file(WRITE ${OUTPUT} "# bash completion for kalendro: options, keywords (in any letter case) and
# the unit, option and day-name words of each keyword's arguments, and the
# tz names of zone arguments and the region codes of region arguments (as
# the program itself lists them).
# Generated from kalendro --help and kalendro --list-keywords.

_kalendro() {
  local cur=\${COMP_WORDS[COMP_CWORD]}
  local prev=\${COMP_WORDS[COMP_CWORD-1]}
  local options='${options}'
  local keywords='${keywords}'
  COMPREPLY=()

  # The keyword is the first word after the options; --separator takes
  # the word after it, and -- ends the options.
  local i=1 dashdash=0
  while (( i < COMP_CWORD )); do
    case \${COMP_WORDS[i]} in
      --) dashdash=1; (( i++ )); break ;;
      --separator) (( i += 2 )) ;;
      -*) (( i++ )) ;;
      *) break ;;
    esac
  done

  if (( i >= COMP_CWORD )); then
    case \$prev in
      --separator) COMPREPLY=( \$(compgen -W '. ,' -- \"\$cur\") ); return ;;
      -h|--help) COMPREPLY=( \$(compgen -W \"\$keywords\" -- \"\${cur^^}\") \$(compgen -W options -- \"\$cur\") ); return ;;
      --zones) _kalendro_zones; return ;;
    esac
    if (( ! dashdash )) && [[ \$cur == -* ]]; then
      COMPREPLY=( \$(compgen -W \"\$options\" -- \"\$cur\") )
    else
      COMPREPLY=( \$(compgen -W \"\$keywords\" -- \"\${cur^^}\") )
    fi
    return
  fi

  # An argument of the keyword: its words, file names for a path, zone
  # names for a zone.
  local keyword=\${COMP_WORDS[i]^^} position=\$(( COMP_CWORD - i )) words= files=0 zones=0 regions=0
  case \"\$keyword \$position\" in
${cases}  esac
  if [[ -n \$words ]]; then
    COMPREPLY=( \$(compgen -W \"\$words\" -- \"\${cur^^}\") )
  elif (( files )); then
    COMPREPLY=( \$(compgen -f -- \"\$cur\") )
  elif (( zones )); then
    _kalendro_zones
  elif (( regions )); then
    COMPREPLY=( \$(compgen -W \"\$(\"\${COMP_WORDS[0]}\" --regions 2>/dev/null | cut -f1)\" -- \"\${cur^^}\") )
  fi
}

# The tz names that begin with the word, in any letter case, as the program
# typed lists them (the Windows names, which hold blanks, are left out).
_kalendro_zones() {
  local name
  while IFS= read -r name; do
    [[ \$name == *\$'\\t'* ]] || COMPREPLY+=( \"\$name\" )
  done < <(\"\${COMP_WORDS[0]}\" --zones \"\$cur\" 2>/dev/null)
}
complete -F _kalendro kalendro
")
