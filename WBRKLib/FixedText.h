// Fixed-length, blank-padded text: names (20), titles (24), unit codes (4, 8),
// labels (50), paths (256). Comparison ignores trailing blanks; unit codes and
// action words compare without regard to case (equalsNoCase).
#pragma once
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace korveld {

// The number of bytes of S that fit in MAX bytes without splitting a UTF-8
// character: MAX itself, unless byte MAX continues a multi-byte sequence
// begun before it, whose start is then the cut. Bytes that are no UTF-8 are
// cut where they fall.
inline std::size_t Utf8Prefix(std::string_view s, std::size_t max) {
  if (s.size() <= max) return s.size();
  std::size_t n = max;
  // Back over at most three continuation bytes to the sequence's lead byte.
  std::size_t k = n;
  while (k > 0 && n - k < 3 && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80) --k;
  if (k == n) return n;
  const auto lead = static_cast<unsigned char>(s[k]);
  const std::size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  return (len > 0 && k + len > n) ? k : n;
}

template <int N>
struct FixedText {
  static_assert(N > 0);
  char c[N];

  FixedText() { clear(); }
  FixedText(std::string_view s) { assign(s); }  // NOLINT: implicit by design

  void clear() { std::fill(c, c + N, ' '); }
  // Copies s, cut to N bytes, and pads with blanks. A cut never splits a
  // UTF-8 character: one that would not fit whole is left out.
  void assign(std::string_view s) {
    std::size_t n = Utf8Prefix(s, N);
    std::copy(s.data(), s.data() + n, c);
    std::fill(c + n, c + N, ' ');
  }
  FixedText& operator=(std::string_view s) { assign(s); return *this; }

  static constexpr int size() { return N; }
  char* data() { return c; }
  const char* data() const { return c; }
  // 1-based character access.
  char& operator()(int i) { return c[i - 1]; }
  char operator()(int i) const { return c[i - 1]; }

  std::string_view view() const { return std::string_view(c, N); }
  // Used length: position of the last non-blank character (0 when blank).
  int used() const {
    int n = N;
    while (n > 0 && c[n - 1] == ' ') --n;
    return n;
  }
  std::string trimmed() const { return std::string(c, static_cast<std::size_t>(used())); }
  bool blank() const { return used() == 0; }

  template <int M>
  bool operator==(const FixedText<M>& o) const { return trimmedView() == o.trimmedView(); }
  bool operator==(std::string_view s) const {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return trimmedView() == s;
  }
  bool equalsNoCase(std::string_view s) const {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    std::string_view t = trimmedView();
    if (t.size() != s.size()) return false;
    for (std::size_t i = 0; i < t.size(); ++i)
      if (upper(t[i]) != upper(s[i])) return false;
    return true;
  }
  std::string_view trimmedView() const { return std::string_view(c, static_cast<std::size_t>(used())); }

private:
  static char upper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch; }
};

} // namespace korveld
