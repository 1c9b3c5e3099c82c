// Any name and area: the password rule's properties, recomputed from the
// letters. The first four bytes are the area and the key, the rest the name.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "password/password.h"

namespace {

void Check(bool condition)
{
    if (!condition) std::abort();
}

bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4) return 0;
    // Areas near the valid range are the interesting ones, so take one byte, signed.
    AreaIndex area = static_cast<std::int8_t>(data[0]);
    char32_t key = 0;
    std::memcpy(&key, data, 4);
    std::string_view name(reinterpret_cast<const char*>(data + 4), size - 4);

    Check(AcceptNameKey(key) == ((key >= U'a' && key <= U'z') || key == 8));

    bool usable = area >= 0 && area <= 7 && name.size() >= 3 && IsLetter(name[0]) && IsLetter(name[1]) &&
                  IsLetter(name[2]);
    auto password = GeneratePassword(name, area);
    Check(password.has_value() == usable);
    if (!usable) return 0;

    Check(password->size() == 8);
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        char tens = (*password)[2 * i], ones = (*password)[2 * i + 1];
        Check(tens >= '0' && tens <= '9' && ones >= '0' && ones <= '9');
        numbers[i] = (tens - '0') * 10 + (ones - '0');
    }
    int sum = area;
    for (int k = 0; k < 3; ++k) {
        Check(numbers[k] == area + (name[k] - 'a'));
        sum += numbers[k];
    }
    Check(numbers[3] == sum % 100);  // the sum never reaches 200
    return 0;
}
