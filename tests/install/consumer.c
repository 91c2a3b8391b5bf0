/* Calls the installed library as a host does; prints "KALENDRO 12 512 34". */
#include <kalendro/kalendro.h>
#include <stdio.h>

int main(void) {
  int32_t first = 0;
  int32_t size = 0;
  const char* name = Init(0, 0, 0, &first, &size);
  /* The keyword, three arguments and nine empty strings behind them. */
  static const char block[] =
      "WEEKNO\0"
      "2005\0"
      "8\0"
      "26\0\0\0\0\0\0\0\0\0";
  printf("%s %d %d %s\n", name, first, size, FuncProc(block));
  return 0;
}
