#include "platform/DashWalk.h"

#include <cmath>

#include "platform/Graphics.h"

namespace DashWalk {

namespace {

double Length(double v) { return v > 0 ? v : 0; }

// More dashes than any preview or picture is wide.
constexpr std::size_t kMaxDashes = 100000;

}  // namespace

bool HasPairs(const CheckedArray<double>& values) { return values.Count() >= 2; }

std::vector<Dash> Dashes(const CheckedArray<double>& values, double start, double limit,
                         double unit) {
  std::vector<Dash> out;
  const long pairs = static_cast<long>(values.Count() / 2);
  if (pairs == 0 || !(limit > start)) return out;
  double x = std::trunc(start);
  long k = 0;
  do {
    const double d = Length(values[2 * k]) * unit;
    const double g = Length(values[2 * k + 1]) * unit;
    const double e = x + d <= limit ? std::trunc(x + d) : std::trunc(limit);
    out.push_back({x, e});
    k = (k + 1) % pairs;
    // At least a pixel a step: a pattern of tiny lengths still comes to the
    // limit.
    x = std::max(std::trunc(e + g), x + 1);
  } while (x < limit && out.size() < kMaxDashes);
  return out;
}

void Draw(Graphics& g, const CheckedArray<double>& values, double start, double limit, double unit,
          double y) {
  if (!HasPairs(values)) {
    g.DrawLine(start, y, limit, y);
    return;
  }
  for (const Dash& d : Dashes(values, start, limit, unit)) g.DrawLine(d.from, y, d.to, y);
}

}  // namespace DashWalk
