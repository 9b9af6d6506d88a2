#pragma once
// Text conversion between the program's UTF-8 strings and CP932, the code
// page of every file of the original format.  Byte limits of fields (names,
// paths, ...) are counted in CP932 bytes.  All functions are thread-safe.

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// UTF-8 -> CP932.  Characters CP932 cannot represent (and malformed UTF-8)
// become "?"; *lossless is then set to false (true otherwise).
std::string Utf8ToCp932(std::string_view utf8, bool* lossless = nullptr);

// CP932 -> UTF-8.  Invalid or truncated byte sequences become U+FFFD;
// *ok is then set to false (true otherwise).
std::string Cp932ToUtf8(std::string_view cp932, bool* ok = nullptr);

// Number of bytes the text takes in CP932 (unrepresentable characters count
// as the one byte "?" they would be written as).
std::size_t Cp932Length(std::string_view utf8);

// The longest prefix of the text whose CP932 form fits in maxBytes bytes;
// never splits a character (neither a UTF-8 sequence nor a CP932 pair).
std::string TruncateToCp932Bytes(std::string_view utf8, std::size_t maxBytes);

// True when every character of the text has a CP932 form.
bool IsCp932Representable(std::string_view utf8);

}  // namespace qv
