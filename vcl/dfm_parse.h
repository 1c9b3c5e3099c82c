#pragma once
// The text form description grammar: `object Name: TClass`, properties,
// nested objects, `end`.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A description that cannot be read: names the form, the line and what is wrong.
struct FormError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct DfmValue {
    enum class Type { Integer, String, Ident, Set, List };
    Type type = Type::Integer;
    long long integer = 0;
    std::string text;                // a string (UTF-8) or an identifier
    std::vector<std::string> items;  // a set's identifiers or a list's strings
};

struct DfmProperty {
    std::string name;  // dotted: Font.Height
    DfmValue value;
    int line = 0;
};

struct DfmObject {
    std::string name;
    std::string class_name;
    int line = 0;
    int end_line = 0;  // of its 'end'
    std::vector<DfmProperty> properties;
    std::vector<DfmObject> children;
};

// Parses a whole description; `form` names it in errors.
DfmObject ParseDfm(std::string_view text, std::string_view form);
