/*
 * Turns a form description's text into a tree of DfmObject values, or throws FormError naming the
 * form and the line of the first thing it cannot read. The Parser keeps one token of lookahead:
 * its constructor reads the first token, and each grammar method tests token_ and calls Next to
 * move past what it takes. Object reads a header, then properties and nested objects until 'end',
 * and recurses for each child. Value dispatches on the token type to integers, joined strings,
 * identifiers, sets and lists. ParseDfm reads one root object and then requires that the text is
 * used up.
 */
#include "vcl/dfm_parse.h"

#include <charconv>
#include <cstdio>

#include "vcl/utf8.h"

namespace {

// The root is depth 0, so 33 levels of objects are read and a child at depth 33 fails; this bounds
// the recursion of Object.
constexpr int kMaxDepth = 32;

// Every toolkit takes its texts NUL-terminated: a NUL would cut one short.
constexpr const char* kNulInString = "a NUL character in a string";

// One token of lookahead: line is the line it starts on, and integer holds the value only for an
// Integer token.
struct Token {
    enum class Type { End, Ident, Integer, String, Symbol };
    Type type = Type::End;
    std::string text;  // identifier, symbol or decoded string
    long long integer = 0;
    int line = 1;
};

// ASCII only, whatever the C locale: a byte above 127 is never a letter.
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_ident_start(char c) { return is_letter(c) || c == '_'; }
// A dot continues an identifier, so a dotted property name such as Font.Height arrives as one
// Ident token.
bool is_ident_char(char c) { return is_letter(c) || is_digit(c) || c == '_' || c == '.'; }
char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

class Parser {
public:
    // Reads the first token at once, so every method finds token_ already filled; both views must
    // outlive the Parser, since it keeps no copy of the text.
    Parser(std::string_view text, std::string_view form) : text_(text), form_(form) { Next(); }

    DfmObject Object(int depth)
    {
        if (depth > kMaxDepth) Fail(token_.line, "objects nested too deeply");
        DfmObject object;
        object.line = token_.line;
        // Keywords match whatever their ASCII case, and 'inherited' opens an object just as
        // 'object' does.
        if (!IsWord("object") && !IsWord("inherited")) Fail(token_.line, "expected 'object', found " + Describe());
        Next();
        object.name = Ident("an object name");
        if (!IsSymbol(":")) Fail(token_.line, "expected ':' after '" + object.name + "'");
        Next();
        object.class_name = Ident("a class name");
        while (!IsWord("end")) {
            // Without this check the loop would try to read a property at the end of the text and
            // report that, not the missing 'end'.
            if (token_.type == Token::Type::End) Fail(token_.line, "missing 'end' of '" + object.name + "'");
            if (IsWord("object") || IsWord("inherited")) {
                object.children.push_back(Object(depth + 1));
                continue;
            }
            DfmProperty property;
            property.line = token_.line;
            property.name = Ident("a property name");
            if (!IsSymbol("=")) Fail(token_.line, "expected '=' after '" + property.name + "'");
            Next();
            property.value = Value();
            object.properties.push_back(std::move(property));
        }
        // end_line is the line of the 'end' token itself; Next then steps past it so the caller
        // sees what follows.
        object.end_line = token_.line;
        Next();
        return object;
    }

    void ExpectEnd()
    {
        // Anything after the root's 'end', even a second object, is refused.
        if (token_.type != Token::Type::End) Fail(token_.line, "text after the last 'end': " + Describe());
    }

private:
    [[noreturn]] void Fail(int line, const std::string& what) const
    {
        throw FormError(std::string(form_) + ", line " + std::to_string(line) + ": " + what);
    }

    std::string Describe() const
    {
        switch (token_.type) {
        case Token::Type::End: return "the end of the text";
        case Token::Type::String: return "a string";
        case Token::Type::Integer: return "a number";
        default: break;
        }
        // a byte that would not print, such as a NUL, by its value
        unsigned char b = static_cast<unsigned char>(token_.text[0]);
        // Only Ident and Symbol tokens reach here, and both hold at least one byte. A stray NUL
        // byte outside a string becomes a Symbol and is described as byte 0x00.
        if (token_.type == Token::Type::Symbol && (b < 0x20 || b >= 0x7F)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", b);
            return std::string("byte ") + hex;
        }
        return "'" + token_.text + "'";
    }

    bool IsWord(std::string_view word) const
    {
        // The token is lowered before comparing, so word must be given in lower case:
        // IsWord("End") could never match.
        if (token_.type != Token::Type::Ident || token_.text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (lower_ascii(token_.text[i]) != word[i]) return false;
        return true;
    }

    bool IsSymbol(std::string_view symbol) const
    {
        return token_.type == Token::Type::Symbol && token_.text == symbol;
    }

    std::string Ident(const char* what)
    {
        if (token_.type != Token::Type::Ident) Fail(token_.line, std::string("expected ") + what + ", found " + Describe());
        std::string name = token_.text;
        Next();
        return name;
    }

    DfmValue Value()
    {
        DfmValue value;
        switch (token_.type) {
        case Token::Type::Integer:
            value.type = DfmValue::Type::Integer;
            value.integer = token_.integer;
            Next();
            return value;
        case Token::Type::String:
            value.type = DfmValue::Type::String;
            value.text = token_.text;
            Next();
            while (IsSymbol("+")) {  // 'a' + 'b' joins, across lines too
                Next();
                // A '+' must be followed by another string: 'a' + 1 fails rather than joining.
                if (token_.type != Token::Type::String) Fail(token_.line, "expected a string after '+'");
                value.text += token_.text;
                Next();
            }
            return value;
        case Token::Type::Ident:
            value.type = DfmValue::Type::Ident;
            value.text = Ident("a value");
            return value;
        case Token::Type::Symbol:
            if (IsSymbol("[")) return Set();
            if (IsSymbol("(")) return List();
            break;
        case Token::Type::End: break;
        }
        // Fail never returns, so nothing is needed after it; this also catches any symbol other
        // than '[' or '('.
        Fail(token_.line, "expected a value, found " + Describe());
    }

    DfmValue Set()
    {
        DfmValue value;
        value.type = DfmValue::Type::Set;
        Next();
        // Commas are needed only between elements: [] gives an empty set, while [,a] and [a,] both
        // fail when Ident meets the comma or the bracket.
        while (!IsSymbol("]")) {
            if (!value.items.empty()) {
                if (!IsSymbol(",")) Fail(token_.line, "expected ',' or ']' in a set, found " + Describe());
                Next();
            }
            value.items.push_back(Ident("a set element"));
        }
        Next();
        return value;
    }

    DfmValue List()
    {
        DfmValue value;
        value.type = DfmValue::Type::List;
        Next();
        // List items are strings with no separator between them, as in ('a' 'b'); () gives an
        // empty list.
        while (!IsSymbol(")")) {
            if (token_.type != Token::Type::String) Fail(token_.line, "expected a string or ')' in a list, found " + Describe());
            value.items.push_back(token_.text);
            Next();
        }
        Next();
        return value;
    }

    // --- the tokenizer --------------------------------------------------

    void Next()
    {
        // Blanks are skipped before the line is recorded, so a token's line is the line it starts
        // on.
        SkipBlanks();
        token_ = Token{};
        token_.line = line_;
        if (pos_ >= text_.size()) return;
        char c = text_[pos_];
        if (is_ident_start(c)) {
            std::size_t start = pos_;
            while (pos_ < text_.size() && is_ident_char(text_[pos_])) ++pos_;
            token_.type = Token::Type::Ident;
            token_.text = text_.substr(start, pos_ - start);
        } else if (is_digit(c) || ((c == '-' || c == '+') && pos_ + 1 < text_.size() && is_digit(text_[pos_ + 1]))) {
            Integer();
        } else if (c == '\'' || c == '#') {
            String();
        } else {
            // Any other byte, including one above 127, becomes a one-byte Symbol.
            token_.type = Token::Type::Symbol;
            token_.text = std::string(1, c);
            ++pos_;
        }
    }

    void SkipBlanks()
    {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '\n') ++line_;
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return;
            ++pos_;
        }
    }

    void Integer()
    {
        std::size_t start = pos_;
        // from_chars takes a leading '-' but not '+', so a '+' is stepped over while a '-' stays
        // in the parsed range: +7 parses as 7, -12 as -12.
        if (text_[pos_] == '+') ++start;
        // The first byte is a digit or a sign that Next has already checked, so it is taken
        // without testing.
        ++pos_;
        while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
        auto [end, error] = std::from_chars(text_.data() + start, text_.data() + pos_, token_.integer);
        // A value that does not fit a long long gives result_out_of_range and is refused here.
        if (error != std::errc() || end != text_.data() + pos_) Fail(line_, "number out of range");
        token_.type = Token::Type::Integer;
    }

    // Quoted parts ('' is a quote) and #nnn code points, side by side.
    void String()
    {
        token_.type = Token::Type::String;
        // Parts must touch: 'a'#10'b' is one string, while a blank after a part ends the token.
        while (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#')) {
            if (text_[pos_] == '#') {
                std::size_t start = ++pos_;
                while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
                unsigned code = 0;
                auto [end, error] = std::from_chars(text_.data() + start, text_.data() + pos_, code);
                // Refuses a '#' with no digits, a value that overflows unsigned, one beyond
                // U+10FFFF and UTF-16 surrogates, none of which encode as UTF-8.
                if (start == pos_ || error != std::errc() || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    Fail(line_, "bad character code after '#'");
                if (code == 0) Fail(line_, kNulInString);
                token_.text += utf8::encode(static_cast<char32_t>(code));
                continue;
            }
            ++pos_;
            for (;;) {
                // A quoted part may not span lines; text over several lines is joined with '+' in
                // Value.
                if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r') Fail(line_, "unterminated string");
                char c = text_[pos_++];
                if (c == '\0') Fail(line_, kNulInString);
                if (c != '\'') {
                    token_.text += c;
                } else if (pos_ < text_.size() && text_[pos_] == '\'') {
                    token_.text += '\'';
                    ++pos_;
                } else {
                    break;
                }
            }
        }
    }

    std::string_view text_;
    std::string_view form_;
    // pos_ is the next unread byte; line_ counts from 1 the newlines passed so far.
    std::size_t pos_ = 0;
    int line_ = 1;
    Token token_;
};

} // namespace

DfmObject ParseDfm(std::string_view text, std::string_view form)
{
    Parser parser(text, form);
    // Object(0) consumes the root's 'end'; ExpectEnd then requires that nothing but blanks
    // remains.
    DfmObject root = parser.Object(0);
    parser.ExpectEnd();
    return root;
}
