#pragma once
// TICKROW_API marks what a shared build of the libraries exports: every public class and free
// function of the installed headers. Everything else is hidden, so a class or function that a
// program, another room or a test uses without the mark fails to link in the shared build.
// In the static build it changes nothing.

#if defined(__GNUC__) || defined(__clang__)
#define TICKROW_API __attribute__((visibility("default")))
#else
#define TICKROW_API
#endif
