// One pointer per thread, read in a few instructions: where each thread
// keeps the state its calls leave behind.
//
// On Linux it is a thread-local variable: in a program linked with the
// library, one load relative to the thread register; in the shared
// library, which a host may load at any time, one call of the C library's
// lookup of the library's thread-local block (about ten instructions).
// (The initial-exec model would make it one load there too, but it needs
// all of the library's thread-local data in the small static block that
// the C library keeps for libraries loaded later, and the zone records do
// not fit.) On Windows it is a thread-local storage slot that the library
// allocates when it loads; the first 64 slots lie in the thread's own
// environment block, where TlsGetValue reads them, and reading them there
// directly spares the call and its write of the thread's last error.
#ifndef KALENDRO_PLATFORM_THREAD_POINTER_H_
#define KALENDRO_PLATFORM_THREAD_POINTER_H_

namespace kalendro {

#if defined(_WIN32)

// The slot, TLS_OUT_OF_INDEXES when none was left.
extern const unsigned long kThreadPointerSlot;
// TlsGetValue and TlsSetValue, leaving the thread's last error as it was.
void* ThreadPointerFromSystem();
void SetThreadPointer(void* pointer);

inline void* ThreadPointer() {
#if defined(__i386__)
  if (kThreadPointerSlot < 64) {
    void* pointer;
    __asm__ __volatile__("movl %%fs:0xE10(,%1,4), %0"
                         : "=r"(pointer)
                         : "r"(kThreadPointerSlot)
                         : "memory");
    return pointer;
  }
#endif
  return ThreadPointerFromSystem();
}

#else

inline thread_local void* this_thread_pointer = nullptr;

inline void* ThreadPointer() {
  return this_thread_pointer;
}
inline void SetThreadPointer(void* pointer) {
  this_thread_pointer = pointer;
}

#endif

}  // namespace kalendro

#endif  // KALENDRO_PLATFORM_THREAD_POINTER_H_
