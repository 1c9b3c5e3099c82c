#include "password/password.h"

namespace {

constexpr int kLettersUsed = 3;
constexpr AreaIndex kAreaCount = 8;

bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

// A number below 10 gets a leading "0". With the area in 0 to 7 every
// number lies between 0 and 99, so each is exactly two digits.
void AppendNumber(std::string& out, int n)
{
    out += static_cast<char>('0' + n / 10);
    out += static_cast<char>('0' + n % 10);
}

} // namespace

std::expected<std::string, PasswordFailure> GeneratePassword(std::string_view name, AreaIndex area)
{
    // An area outside the table (-1: nothing selected) would give a text of
    // negative numbers that looks like a password; refuse it instead.
    if (area < 0 || area >= kAreaCount) return std::unexpected(PasswordFailure{});

    // UTF-8 bytes of a character beyond ASCII are all 0x80 or above, so
    // checking bytes here is the same as checking characters.
    int numbers[kLettersUsed + 1] = {};
    int sum = area;
    for (int k = 0; k < kLettersUsed; ++k) {
        if (k >= static_cast<int>(name.size()) || !IsLetter(name[k])) return std::unexpected(PasswordFailure{});
        numbers[k] = area + (name[k] - 'a');
        sum += numbers[k];
    }
    numbers[kLettersUsed] = sum >= 100 ? sum - 100 : sum;

    std::string password;
    password.reserve(8);
    for (int n : numbers) AppendNumber(password, n);
    return password;
}

bool AcceptNameKey(char32_t key)
{
    return (key >= U'a' && key <= U'z') || key == U'\b';
}
