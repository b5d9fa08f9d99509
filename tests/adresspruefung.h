#pragma once

// Whether this build runs under AddressSanitizer, whose shadow memory cannot
// live under a lowered address-space limit and whose quarantine keeps freed
// memory resident.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool MitAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool MitAddressSanitizer = true;
#else
inline constexpr bool MitAddressSanitizer = false;
#endif
#else
inline constexpr bool MitAddressSanitizer = false;
#endif
