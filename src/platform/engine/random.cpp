/*
 * Random integers, floats and points drawn from the generator that engine() returns, plus a smooth
 * 2D noise that draws nothing from it. The noise depends only on its coordinates and a fixed
 * table, so calling it does not disturb the random sequence. Each draw advances the generator, so
 * the order and number of draws decide what later calls return.
 */
#include "platform/engine/random.h"

#include <array>
#include <cmath>

namespace hm::engine {

int Random::range(int min, int max) {
  // An empty or reversed range gives min and leaves the generator where it was.
  if (max <= min) return min;
  // Computed in 64 bits: max - min can exceed the int range.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // The distribution includes both ends, hence span - 1: range(0, 3) gives 0, 1 or 2, not 3.
  std::uniform_int_distribution<std::uint64_t> dist(0, span - 1);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(dist(engine())));
}

float Random::value() {
  // 24 bits of the generator mapped onto [0, 1] with both ends reachable.
  const std::uint32_t bits = engine()() >> 8;
  // Floats hold every integer up to 2^24 exactly, so the largest bits value divides to exactly 1.
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::range(float min, float max) {
  // Because value() can return 1, max itself can come out, unlike in the integer overload.
  return min + (max - min) * value();
}

Vec2 Random::inside_unit_circle() {
  const float angle = value() * 2.0f * kPi;
  // The square root spreads points evenly over the area: a quarter of the draws fall within radius
  // 0.5, which is a quarter of the disc. Without it they would crowd the centre.
  const float radius = std::sqrt(value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

namespace {

// Ken Perlin's reference permutation, repeated so lookups never wrap.
constexpr std::array<std::uint8_t, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

int perm(int i) {
  // The mask wraps any index into the table, negative ones included: 256 becomes 0 and -1 becomes
  // 255.
  return kPermutation[static_cast<std::size_t>(i & 255)];
}

float fade(float t) {
  // Eases from 0 to 1 with zero slope at both ends, so neighbouring cells join without a visible
  // crease; fade(0.5) is 0.5.
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float gradient(int hash, float x, float y) {
  // The low three bits pick one of eight directions, and the result is the dot product of that
  // direction with the offset from the corner.
  switch (hash & 7) {
    case 0:
      return x + y;
    case 1:
      return -x + y;
    case 2:
      return x - y;
    case 3:
      return -x - y;
    case 4:
      return x;
    case 5:
      return -x;
    case 6:
      return y;
    default:
      return -y;
  }
}

}  // namespace

float Random::perlin_noise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  // Wrap in float first: casting a huge float to int would be undefined.
  const int xi = static_cast<int>(std::fmod(fx, 256.0f));
  // The remainder keeps its sign, which perm's mask then handles, so the pattern repeats every 256
  // units along each axis.
  const int yi = static_cast<int>(std::fmod(fy, 256.0f));
  const float dx = x - fx;
  const float dy = y - fy;
  const float u = fade(dx);
  const float v = fade(dy);
  // Hashes the four corners of the cell; the first letter stands for the x side, the second for y.
  // Neighbouring cells get the same hash for a shared corner, which keeps the noise continuous.
  const int aa = perm(perm(xi) + yi);
  const int ab = perm(perm(xi) + yi + 1);
  const int ba = perm(perm(xi + 1) + yi);
  const int bb = perm(perm(xi + 1) + yi + 1);
  // Blends along x on the cell's lower edge, then on its upper one; the last step blends the two
  // along y. At whole-number coordinates the offsets and weights are 0, so the result there is
  // exactly 0.5.
  const float x1 = lerp(gradient(aa, dx, dy), gradient(ba, dx - 1.0f, dy), u);
  const float x2 = lerp(gradient(ab, dx, dy - 1.0f), gradient(bb, dx - 1.0f, dy - 1.0f), u);
  // The 2D gradient noise lies in [-1, 1]; map it onto [0, 1].
  return clamp01((lerp(x1, x2, v) + 1.0f) * 0.5f);
}

}  // namespace hm::engine
