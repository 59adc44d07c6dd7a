#pragma once

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

namespace quorbel {

/**
 * Names for the cases of parameterized tests, built from what each case
 * tests. GoogleTest allows only letters, digits and underscores in a name,
 * and a name must read the same in every build so that a failing case can be
 * named to someone else: it never holds an address or raw bytes of memory.
 */
namespace paramnames {

inline std::string hex(unsigned value, int width)
{
    std::string digits;
    for (int shift = 4 * (width - 1); shift >= 0; shift -= 4)
        digits += "0123456789ABCDEF"[(value >> shift) & 0xF];
    return digits;
}

inline bool isAsciiAlnum(unsigned c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The word for an ASCII character that may not appear in a name.
inline std::string asciiWord(unsigned c)
{
    static constexpr std::array<const char *, 32> kPunctuation {"space", "bang", "quote", "hash",
        "dollar", "percent", "amp", "apostrophe", "lparen", "rparen", "star", "plus", "comma",
        "minus", "dot", "slash", "colon", "semicolon", "less", "equals", "greater", "question",
        "at", "lbracket", "backslash", "rbracket", "caret", "underscore", "backtick", "lbrace",
        "bar", "rbrace"};
    switch (c) {
    case '\0':
        return "nul";
    case '\b':
        return "backspace";
    case '\t':
        return "tab";
    case '\n':
        return "newline";
    case '\r':
        return "return";
    case '~':
        return "tilde";
    default:
        break;
    }
    if (c >= ' ' && c - ' ' < kPunctuation.size())
        return kPunctuation[c - ' '];
    return "ctrl" + hex(c, 2);
}

// One character of text as it appears in a name: letters and digits as they
// are, other characters as a word, and whatever is not UTF-8 as its bytes.
struct Piece
{
    std::string text;
    bool isWord;
    std::size_t length;
};

inline Piece nextPiece(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        if (isAsciiAlnum(lead))
            return {std::string(1, static_cast<char>(lead)), false, 1};
        return {asciiWord(lead), true, 1};
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    unsigned codePoint = length == 4 ? lead & 0x07u : length == 3 ? lead & 0x0Fu : lead & 0x1Fu;
    bool valid = length != 0 && lead < 0xF5 && at + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        valid = (next & 0xC0) == 0x80;
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    if (!valid)
        return {"byte" + hex(lead, 2), true, 1};
    return {"U" + hex(codePoint, codePoint > 0xFFFF ? 6 : 4), true, length};
}

} // namespace paramnames

/**
 * A text as a name: "1.5" is 1_dot_5, " 4 " space_4_space, "" empty, and a
 * character repeated more than twenty times is written once with its count
 * ("&H" and ten thousand F: amp_H_F_x10000).
 */
inline std::string textName(std::string_view text)
{
    using namespace paramnames;
    constexpr std::size_t kLongestRunSpelledOut = 20;
    if (text.empty())
        return "empty";
    std::string name;
    bool lastWasWord = false;
    const auto append = [&](const std::string &piece, bool isWord) {
        if (!name.empty() && (isWord || lastWasWord))
            name += '_';
        name += piece;
        lastWasWord = isWord;
    };
    for (std::size_t at = 0; at < text.size();) {
        const Piece piece = nextPiece(text, at);
        std::size_t repeats = 1;
        while (
            text.substr(at + repeats * piece.length, piece.length) == text.substr(at, piece.length))
            ++repeats;
        if (repeats > kLongestRunSpelledOut) {
            append(piece.text, true);
            append("x" + std::to_string(repeats), true);
        } else {
            for (std::size_t k = 0; k < repeats; ++k)
                append(piece.text, piece.isWord);
        }
        at += repeats * piece.length;
    }
    return name;
}

/// A number as a name, in the shortest form that reads back as the same value.
template<class Number>
std::string numberName(Number value)
{
    std::array<char, 64> buffer {};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return textName(
        std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
}

/// The name of a case whose parameter carries its own, in a member `name`.
struct ByNameMember
{
    template<class Param>
    std::string operator()(const testing::TestParamInfo<Param> &info) const
    {
        return info.param.name;
    }
};

} // namespace quorbel
