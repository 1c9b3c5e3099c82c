#pragma once
// The device password of one area, derived from a character name, and the
// rule for which typed keys the name field takes.

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

// Row of the area table; -1 when nothing is selected in the area list.
using AreaIndex = std::int32_t;

// The name (or the area) cannot give a password. It carries no detail.
struct PasswordFailure {
    friend bool operator==(PasswordFailure, PasswordFailure) = default;
};

// Eight digits for a name whose first three characters are a to z and an
// area from 0 to 7; PasswordFailure otherwise. `name` is UTF-8.
std::expected<std::string, PasswordFailure> GeneratePassword(std::string_view name, AreaIndex area);

// True for the keys the name field lets in: a to z and backspace (8).
bool AcceptNameKey(char32_t key);
