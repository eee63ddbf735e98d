// A table of an enumeration's names in value order (values 0..N-1), for the name <-> value conversions that
// scripts, resource paths, content files and analytics need.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace game {

template <class E, std::size_t N>
class EnumNames {
  public:
    constexpr explicit EnumNames(std::array<std::string_view, N> names) : names_(names) {}

    constexpr std::string_view Name(E value) const {  // "" for a value outside the table
        const auto i = static_cast<long long>(value);
        return i >= 0 && i < static_cast<long long>(N) ? names_[static_cast<std::size_t>(i)]
                                                       : std::string_view();
    }
    constexpr std::optional<E> FromName(std::string_view name) const {  // exact, case-sensitive
        for (std::size_t i = 0; i < N; ++i)
            if (names_[i] == name) return static_cast<E>(i);
        return std::nullopt;
    }
    constexpr std::optional<E> FromValue(long long value) const {
        if (value < 0 || value >= static_cast<long long>(N)) return std::nullopt;
        return static_cast<E>(value);
    }

  private:
    std::array<std::string_view, N> names_;
};

}  // namespace game
