#pragma once

// Whether this unit is compiled under AddressSanitizer: GCC says so with
// __SANITIZE_ADDRESS__, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define YH_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define YH_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef YH_ADDRESS_SANITIZER
#define YH_ADDRESS_SANITIZER 0
#endif
