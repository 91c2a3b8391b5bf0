/*
 * The smallest correct host of the Kalendro library: Init once, then one
 * FuncProc call per script call. Prints
 *
 *   KALENDRO
 *   WEEKNO 2005 8 26 -> 34
 *   WEEKDAY 2005 8 26 -> 5
 *   EASTERSUNDAY 2024 -> 45382
 *   LEAPYAER 2024 -> ''
 *
 * Build against the installed library, whose pkg-config file (kalendro.pc)
 * gives the header's directory and the library:
 *
 *   cc c_host.c $(pkg-config --cflags --libs kalendro)
 *
 * (installed under another prefix than /usr or /usr/local, with
 * PKG_CONFIG_PATH=PREFIX/lib/pkgconfig, and LD_LIBRARY_PATH=PREFIX/lib to run).
 */
#include <kalendro/kalendro.h>
#include <stdio.h>
#include <string.h>

/*
 * One call. The block is the keyword and the arguments, each ending in its
 * NUL, and then nine empty strings: the block carries no count, so the
 * library reads as many strings as the keyword draws (up to nine), and
 * the padding makes every draw past the given arguments an empty one
 * instead of a read past the block. The answer stays valid until the next
 * call.
 */
static const char* Call(const char* keyword, const char* const* arguments, int count) {
  static char block[1024];
  size_t at = 0;
  for (int i = -1; i < count; ++i) {
    const char* text = i < 0 ? keyword : arguments[i];
    const size_t length = strlen(text) + 1; /* with its NUL */
    if (at + length + 9 > sizeof(block)) return "";
    memcpy(block + at, text, length);
    at += length;
  }
  memset(block + at, 0, 9);
  return FuncProc(block);
}

int main(void) {
  int32_t first_value = 0;
  int32_t buffer_size = 0;
  printf("%s\n", Init(0, 0, 0, &first_value, &buffer_size));

  const char* const date[] = {"2005", "8", "26"};
  printf("WEEKNO 2005 8 26 -> %s\n", Call("WEEKNO", date, 3));
  /* WEEKDAY draws a fourth argument, its option: the padding gives it empty. */
  printf("WEEKDAY 2005 8 26 -> %s\n", Call("WEEKDAY", date, 3));
  const char* const year[] = {"2024"};
  printf("EASTERSUNDAY 2024 -> %s\n", Call("EASTERSUNDAY", year, 1));
  /* An unknown keyword, a false answer and a failure all answer "". */
  printf("LEAPYAER 2024 -> '%s'\n", Call("LEAPYAER", year, 1));
  return 0;
}
