/// \file
/// QUILIX_API marks what the shared library exports: the public classes and free functions.
/// The library is built with hidden visibility, so everything without it stays internal.
#pragma once

#if defined(__GNUC__)
/// Gives a class or function default visibility, so that the shared library exports it.
#define QUILIX_API __attribute__((visibility("default")))
#else
#define QUILIX_API
#endif
