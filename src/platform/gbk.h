#pragma once
// GBK <-> UTF-8 through iconv. Texts live as UTF-8 in memory and as GBK in the
// program's files. Bad input never throws: a byte sequence that cannot be
// converted is replaced (U+FFFD when decoding GBK, '?' when encoding to GBK)
// and the conversion goes on with the next byte or character.

#include <cstddef>
#include <string>
#include <string_view>

namespace tesmira {

std::string gbk_to_utf8(std::string_view gbk);
// gbk_to_utf8 one character at a time, for a short text other writers
// stored: a double-byte code GBK leaves undefined (the user-defined areas
// 0xAAA1 .. 0xAFFE, 0xF8A1 .. 0xFEFE and 0xA140 .. 0xA7A0 some editors fill)
// is one U+FFFD, where gbk_to_utf8 replaces its lead byte alone and reads
// its second byte as the start of the next character.
std::string gbk_to_utf8_by_character(std::string_view gbk);
std::string utf8_to_gbk(std::string_view utf8);

// The text as it stands where it is sound UTF-8; every byte that starts no
// whole UTF-8 character becomes U+FFFD (for UTF-8 read from a file).
std::string utf8_cleaned(std::string_view utf8);

// The first character of the UTF-8 text that GBK has no code for (it would
// come back from a GBK file as "?"), or "" when GBK holds the whole text.
std::string first_character_outside_gbk(std::string_view utf8);

// The refusal of a name or line that GBK cannot hold, naming the character
// ("<what>中的“😀”不能保存……"), or "" when GBK holds it. Every file the
// program writes is GBK, so each place a user names something checks here.
std::string outside_gbk_message(std::string_view what, std::string_view utf8);

// Byte length of the GBK character that starts at `lead` (1 for ASCII and for a
// byte that cannot start a double-byte character, 2 for 0x81 .. 0xFE).
inline std::size_t gbk_char_length(unsigned char lead) { return lead >= 0x81 && lead <= 0xFE ? 2 : 1; }

// The longest prefix of `gbk` of at most max_bytes bytes that ends on a
// character boundary (never inside a double-byte character; a lead byte that
// the end of `gbk` cuts off from its second byte is left out too).
std::string_view gbk_cut(std::string_view gbk, std::size_t max_bytes);

}  // namespace tesmira
