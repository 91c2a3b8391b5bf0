/*
 * Kalendro: date and time keyword functions for a host script interpreter.
 *
 * The host loads the library, calls Init once, and then FuncProc for each
 * script call of one of the keyword functions. All four entry points use
 * the C calling convention (the caller removes the arguments). The
 * library starts no thread of its own.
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
 *
 * Threads. Any entry point may be called on several threads at once.
 * Each thread has its own answer buffer: the text FuncProc returns stays
 * valid and unchanged until the same thread's next FuncProc call, whatever
 * other threads do (for a host with one thread, until the next call). The
 * decimal separator is process-wide: a "SETDECSEP" call that answers
 * holds for every call, on any thread, that starts after it has returned;
 * calls running at the same time may see the old one. The status word is
 * process-wide and always 0. A thread's first call sets up that thread's
 * state, once; every later call allocates nothing. The state is freed when
 * the thread ends (on Windows at its DLL_THREAD_DETACH) or, on Windows,
 * when the library is unloaded. Calls from a thread's exit (a thread-exit
 * destructor, another DLL's DLL_THREAD_DETACH) answer as any other: on
 * Windows such a call after the library's own detach sets up the state
 * once more, and it is freed once the thread has ended. A call whose
 * state cannot be set up (on Windows, no thread-local storage slot or no
 * memory left) answers the empty text. "WAIT" holds only the calling
 * thread. The time zone keywords read the zone that TZ (else
 * /etc/localtime) selects; a host that changes TZ while other threads call
 * must order that itself, as for any reader of the environment.
 *
 * Floating point. Each FuncProc call computes in the mode its answers are
 * defined in (x87 extended precision, rounding to nearest, every x87 and
 * SSE exception masked, no flush to zero), whatever mode the host keeps:
 * another rounding, 53-bit precision or unmasked exceptions give the same
 * answers and never a floating-point trap. The call gives the host back
 * exactly its own x87 control word, MXCSR and exception flags: no flag
 * the call raised is left behind, and a flag the host had raised (pending
 * or not) is raised again. When the host keeps the default mode and has no
 * x87 flag raised, this costs about sixteen instructions per call.
 *
 * errno. No entry point changes errno (nor, on Windows, the thread's last
 * error) as the host sees it: a file keyword's failed system call leaves
 * no trace there.
 *
 * "WAIT" n pauses the calling thread for n - 10 milliseconds, as asked and
 * with no upper limit: "WAIT 2147483647" pauses about 24.8 days. A signal
 * that the host handles does not shorten the pause; the sleep goes on
 * for the time that is left.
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
 * at most 511 bytes that stays valid and unchanged until the calling
 * thread's next call.
 * A null block answers the empty text.
 */
KALENDRO_API const char* KALENDRO_CALL FuncProc(const char* block);

/* The status word: always 0. */
KALENDRO_API int32_t KALENDRO_CALL StatProc(void);

#ifdef __cplusplus
}
#endif

#endif /* KALENDRO_KALENDRO_H_ */
