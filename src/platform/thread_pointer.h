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
// not fit.) The state it leads to is thread-local too, and the C library
// frees both when the thread has ended, after the thread-exit destructors
// of every library (pthread key destructors among them) have run.
//
// On Windows it is a thread-local storage slot that the library allocates
// when it loads and frees when it is unloaded; the first 64 slots lie in
// the thread's own environment block, where TlsGetValue reads them, and
// reading them there directly spares the call and its write of the
// thread's last error. The state it leads to is a block of the process
// heap of the library's own, made at the thread's first call
// (MakeThreadBlock) and freed by the loader's notifications (see
// win32_dll_main.cpp): at the thread's detach (LetThreadGo), or when the
// library is unloaded (ReleaseThreadBlocks). No thread-local variable of
// the C runtime is used: MinGW emulates those with a slot of the C
// runtime's own that is never freed, and frees their storage at the
// thread's detach while the thread may still call.
#ifndef KALENDRO_PLATFORM_THREAD_POINTER_H_
#define KALENDRO_PLATFORM_THREAD_POINTER_H_

#include <cstddef>
#include <cstdint>

namespace kalendro {

#if defined(_WIN32)

// The slot, TLS_OUT_OF_INDEXES when none was left.
extern const unsigned long kThreadPointerSlot;
// TlsGetValue, leaving the thread's last error as it was.
void* ThreadPointerFromSystem();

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

// What the thread pointer holds once the thread's detach has freed its
// block: calls made later in the thread's exit (from the detach of a
// library loaded before this one) must not take it for a first call.
inline constexpr uintptr_t kThreadLetGo = 1;

// True when the thread pointer leads to the thread's block: not null
// (before the thread's first call, or after the library's slot was freed)
// nor kThreadLetGo. One comparison, as the test for null was.
inline bool HoldsThreadBlock(const void* pointer) {
  return reinterpret_cast<uintptr_t>(pointer) > kThreadLetGo;
}

// Makes the calling thread's block of `size` zeroed bytes, aligned to 8
// bytes, and sets the thread pointer to it; null when the library
// has no slot or the heap no memory. A thread makes one block in its
// life; a thread that calls again after its detach (HoldsThreadBlock
// false with kThreadLetGo) makes a second, which is freed at the first
// detach of another thread after it has ended, or when the library is
// unloaded. Leaves the thread's last error as it was.
void* MakeThreadBlock(size_t size);

// For the loader's notifications, with the loader's lock held. At the
// calling thread's detach: frees its block, sets its thread pointer to
// kThreadLetGo, and frees the second blocks of threads that have ended.
void LetThreadGo();
// When the library is unloaded and the process goes on: frees every
// block still made and the slot, which the system clears in every thread.
void ReleaseThreadBlocks();

#else

inline thread_local void* this_thread_pointer = nullptr;

inline void* ThreadPointer() {
  return this_thread_pointer;
}
inline void SetThreadPointer(void* pointer) {
  this_thread_pointer = pointer;
}
inline bool HoldsThreadBlock(const void* pointer) {
  return pointer != nullptr;
}

#endif

}  // namespace kalendro

#endif  // KALENDRO_PLATFORM_THREAD_POINTER_H_
