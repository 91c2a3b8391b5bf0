/*
 * Kalendro: date and time keyword functions for a host script interpreter.
 *
 * The host loads the library, calls Init once, and then FuncProc for each
 * script call of one of the keyword functions. All four entry points use
 * the C calling convention (the caller removes the arguments) and expect
 * one call at a time; the library starts no thread and takes no lock.
 *
 * The argument block of FuncProc and CommandProc is a run of
 * NUL-terminated 8-bit strings laid end to end: the keyword (any letter
 * case), then its arguments in order. An empty string is an empty
 * argument, which many keywords read as a default (0, today, the current
 * year).
 *
 * The block carries no count or length, so FuncProc reads exactly as many
 * strings as the keyword draws: the keyword and up to nine arguments
 * ("INCTIME" draws nine). A host must supply every one of them, an omitted
 * argument as an empty string. A block that always ends with nine further
 * empty strings after the arguments the script gave is safe for every
 * keyword. A keyword that is not in the table draws no argument.
 *
 * Every answer is text: an integer, a number in the general 15-digit form
 * (as a rule a serial date: days since 30 December 1899, the time of day
 * as the fraction), "1" or the empty text for truth values, or a few
 * integers joined by "|". A keyword that is not in the table, a false
 * truth value and a failure all answer the same empty text; nothing is
 * ever reported to the host.
 *
 * Numbers with a fraction are read and written with one decimal
 * separator: when the library loads, the one-character separator of the
 * locale that the environment selects (LC_ALL, LC_NUMERIC, LANG; on
 * Windows the user's locale), "." when that is longer or cannot be read.
 * The keyword "SETDECSEP" changes it for every later call. The library
 * never changes the process's locale.
 */
#ifndef KALENDRO_KALENDRO_H_
#define KALENDRO_KALENDRO_H_

#include <stdint.h>

/* The library's version; the build's package carries the same. */
#define KALENDRO_VERSION_MAJOR 1
#define KALENDRO_VERSION_MINOR 0
#define KALENDRO_VERSION_PATCH 0

#if defined(_WIN32)
#define KALENDRO_API __declspec(dllexport)
#define KALENDRO_CALL __cdecl
#else
#define KALENDRO_API __attribute__((visibility("default")))
#define KALENDRO_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Returns the extension's name, "KALENDRO", and writes 12 through
 * `first_value` and 512 (the size of the result buffer) through
 * `buffer_size`. The three leading values are ignored. Either pointer may
 * be null, in which case nothing is written through it.
 */
KALENDRO_API const char* KALENDRO_CALL Init(int32_t reserved1, int32_t reserved2, int32_t reserved3,
                                            int32_t* first_value, int32_t* buffer_size);

/* The extension has no commands: resets the status word and returns it, 0. */
KALENDRO_API int32_t KALENDRO_CALL CommandProc(const char* block);

/*
 * Runs one keyword call and returns its answer, a NUL-terminated text of
 * at most 511 bytes that stays valid and unchanged until the next call.
 * A null block answers the empty text.
 */
KALENDRO_API const char* KALENDRO_CALL FuncProc(const char* block);

/* The status word: always 0. */
KALENDRO_API int32_t KALENDRO_CALL StatProc(void);

#ifdef __cplusplus
}
#endif

#endif /* KALENDRO_KALENDRO_H_ */
