/*
 * Runs a blur plan on the CPU: a list of blits between a source, temporaries and a target, each
 * resampling its input and, with a positive offset, blurring it. Run checks the whole plan before
 * any pixel is written, sizes the temporaries and then calls Blit in plan order. Blit combines
 * Resample, which uses the filters of BuildAxis, with Blur, which uses the kernel of BuildKernel.
 * Weights are whole numbers that sum to 256, and the 16-bit channel sums depend on that. The
 * scratch buffers and filters are members overwritten by each blit, so one runner cannot serve two
 * runs at once.
 */
#include "platform/render/BlurRunner.h"

#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace orvel::platform::render {
namespace {

constexpr int kMaxTaps = BlurRunner::kMaxTaps;

// Two 8-bit channels per 32-bit word, 16 bits apart: weights out of 256 keep each lane below 65536.
constexpr uint32_t kLanes = 0x00FF00FFu;
// Half of 256 in each lane, so the division by 256 rounds to nearest. A full white lane reaches
// 255 * 256 + 128 = 65408 and still does not spill into the next one.
constexpr uint32_t kRound = 0x00800080u;

// Packs two weighted sums into a pixel. The low word holds the channels at bits 0 and 16 and is
// shifted down; the high word was built from the pixel shifted right by 8, so its results already
// stand in the upper byte of each lane and only need masking.
uint32_t Combine(uint32_t low, uint32_t high) {
    return (((low + kRound) >> 8) & kLanes) | ((high + kRound) & ~kLanes);
}

// out[x] = the weighted sum of rows[0..K)[x], channel by channel: bytes widened to 16 bits (a weight out
// of 256 times a byte stays below 65536), a loop the compiler turns into vector code.
template <int K> void WeightedRowsOf(const uint32_t* const* rows, const uint32_t* weights, uint32_t* out, int width) {
    const uint8_t* r[K];
    uint16_t w[K];
    for (int k = 0; k < K; ++k) {
        r[k] = reinterpret_cast<const uint8_t*>(rows[k]);
        w[k] = static_cast<uint16_t>(weights[k]);
    }
    auto* o = reinterpret_cast<uint8_t*>(out);
    const int bytes = width * 4;
    for (int i = 0; i < bytes; ++i) {
        // Starts at the same half as kRound, so this and Combine give equal bytes. Bytes 10 and 21
        // at weights 128 and 128 give 128 + 1280 + 2688 = 4096, so 16.
        uint16_t sum = 128;
        for (int k = 0; k < K; ++k) {
            sum = static_cast<uint16_t>(sum + static_cast<uint16_t>(r[k][i] * w[k]));
        }
        o[i] = static_cast<uint8_t>(sum >> 8);
    }
}

// Picks the fixed-length loop for the tap count. A count outside 1 to 6 leaves the output row
// unwritten, so the filters must stay within that range.
void WeightedRows(const uint32_t* const* rows, const uint32_t* weights, int count, uint32_t* out, int width) {
    switch (count) {
    case 1:
        WeightedRowsOf<1>(rows, weights, out, width);
        break;
    case 2:
        WeightedRowsOf<2>(rows, weights, out, width);
        break;
    case 3:
        WeightedRowsOf<3>(rows, weights, out, width);
        break;
    case 4:
        WeightedRowsOf<4>(rows, weights, out, width);
        break;
    case 5:
        WeightedRowsOf<5>(rows, weights, out, width);
        break;
    case 6:
        WeightedRowsOf<6>(rows, weights, out, width);
        break;
    default:
        break;
    }
}

} // namespace

// Lists, for each output pixel, the input texels it reads and their weights. The taps of output i
// are those from start[i] up to start[i + 1]. from and to bound the crop in input texels, and
// first and last tell which texels can be read at all.
void BlurRunner::BuildAxis(AxisFilter& filter, int inputSize, float from, float to, int outputSize, float offset) {
    filter.taps.clear();
    filter.start.clear();
    // The range is kept inside the input and holds at least one texel, even for a crop of no
    // width.
    const int lo = std::clamp(static_cast<int>(std::floor(from)), 0, inputSize - 1);
    const int hi = std::clamp(static_cast<int>(std::ceil(to)) - 1, lo, inputSize - 1);
    filter.first = lo;
    filter.last = hi;
    const float step = (to - from) / static_cast<float>(outputSize);
    const float o = std::max(0.0f, offset);
    struct Sample {
        float at;
        float weight;
    };
    const Sample three[3] = {{-o, 0.25f}, {0.0f, 0.5f}, {o, 0.25f}};
    const Sample one[1] = {{0.0f, 1.0f}};
    const std::span<const Sample> samples = o > 0.0f ? std::span<const Sample>(three) : std::span<const Sample>(one);
    for (int i = 0; i < outputSize; ++i) {
        filter.start.push_back(static_cast<uint32_t>(filter.taps.size()));
        // Maps pixel centres onto pixel centres. Shrinking 4 texels to 2 has a step of 2, so
        // output 0 lands at 0.5 and takes texels 0 and 1 in halves; growing 2 to 4 puts output 1
        // at 0.25, so it takes 192 parts of texel 0 and 64 of texel 1.
        const float centre = from + (static_cast<float>(i) + 0.5f) * step - 0.5f;
        // Up to six input texels; merged by index.
        int indices[6];
        float weights[6];
        int count = 0;
        // Samples close together share texels; merging them keeps each texel to one tap, and zero
        // weights take no slot.
        const auto add = [&](int index, float weight) {
            if (weight <= 0.0f) {
                return;
            }
            for (int k = 0; k < count; ++k) {
                if (indices[k] == index) {
                    weights[k] += weight;
                    return;
                }
            }
            indices[count] = index;
            weights[count] = weight;
            ++count;
        };
        for (const Sample& s : samples) {
            // Clamping to the crop rather than to the whole input keeps neighbouring texels
            // outside it from bleeding in at the edges.
            const float t = std::clamp(centre + s.at, static_cast<float>(lo), static_cast<float>(hi));
            const int i0 = static_cast<int>(std::floor(t));
            const float f = t - static_cast<float>(i0);
            add(i0, s.weight * (1.0f - f));
            add(std::min(i0 + 1, hi), s.weight * f);
        }
        // Whole weights out of 256; the rounding rest goes to the heaviest tap.
        int total = 0;
        int heaviest = 0;
        uint32_t fixed[6];
        for (int k = 0; k < count; ++k) {
            fixed[k] = static_cast<uint32_t>(std::lround(weights[k] * 256.0f));
            total += static_cast<int>(fixed[k]);
            if (weights[k] > weights[heaviest]) {
                heaviest = k;
            }
        }
        // Weights of 128.5 and 127.5 round to 129 and 128, a total of 257, so the heaviest drops
        // to 128. A sum of 257 would overflow 16 bits on white, and one of 255 would turn 255 into
        // 254.
        fixed[heaviest] = static_cast<uint32_t>(static_cast<int>(fixed[heaviest]) + 256 - total);
        for (int k = 0; k < count; ++k) {
            // Taps rounded to nothing are dropped. The heaviest one survives, so every output
            // pixel keeps at least one tap, which BuildPairs counts on.
            if (fixed[k] > 0) {
                filter.taps.push_back({indices[k], fixed[k]});
            }
        }
    }
    // The closing entry lets the last output pixel find the end of its taps like the others.
    filter.start.push_back(static_cast<uint32_t>(filter.taps.size()));
}

// Spreads the taps into four flat arrays for ResampleRow. This holds only for a filter built with
// offset 0, as further taps would be left out.
void BlurRunner::BuildPairs(const AxisFilter& filter, int outputSize) {
    // A resample reads at most two input texels per output texel.
    m_pairIndex0.resize(static_cast<size_t>(outputSize));
    m_pairIndex1.resize(static_cast<size_t>(outputSize));
    m_pairWeight0.resize(static_cast<size_t>(outputSize));
    m_pairWeight1.resize(static_cast<size_t>(outputSize));
    for (int x = 0; x < outputSize; ++x) {
        const uint32_t first = filter.start[static_cast<size_t>(x)];
        const uint32_t count = filter.start[static_cast<size_t>(x) + 1] - first;
        const Tap a = filter.taps[first];
        // A missing second tap repeats the first index at weight 0, so ResampleRow needs no branch
        // and reads no texel outside the row.
        const Tap b = count > 1 ? filter.taps[first + 1] : Tap{a.index, 0};
        m_pairIndex0[static_cast<size_t>(x)] = a.index;
        m_pairIndex1[static_cast<size_t>(x)] = b.index;
        m_pairWeight0[static_cast<size_t>(x)] = a.weight;
        m_pairWeight1[static_cast<size_t>(x)] = b.weight;
    }
}

// The indices count from the start of the full input row, not from the crop, so in must point at
// column 0.
void BlurRunner::ResampleRow(const uint32_t* in, uint32_t* out, int width) const {
    const int* i0 = m_pairIndex0.data();
    const int* i1 = m_pairIndex1.data();
    const uint32_t* w0 = m_pairWeight0.data();
    const uint32_t* w1 = m_pairWeight1.data();
    for (int x = 0; x < width; ++x) {
        const uint32_t p = in[i0[x]];
        const uint32_t q = in[i1[x]];
        const uint32_t low = (p & kLanes) * w0[x] + (q & kLanes) * w1[x];
        const uint32_t high = ((p >> 8) & kLanes) * w0[x] + ((q >> 8) & kLanes) * w1[x];
        out[x] = Combine(low, high);
    }
}

// Scales the crop to the full output size in two passes, one per axis, each rounding to 8 bits. It
// writes every pixel of the output while still reading the input, so the two must not overlap.
void BlurRunner::Resample(std::span<const uint32_t> from, PixelSize fromSize, const UVBounds& crop,
                          std::span<uint32_t> to, PixelSize toSize) {
    const int sw = fromSize.width;
    const int sh = fromSize.height;
    const int dw = toSize.width;
    const int dh = toSize.height;
    // uv has its origin bottom-left; rows run from the top.
    BuildAxis(m_columns, sw, crop.xMin * static_cast<float>(sw), crop.xMax * static_cast<float>(sw), dw, 0.0f);
    // The vertical bounds swap as well as flip: on 100 rows, yMin 0.5 and yMax 1 become rows 0 to
    // 50, the upper half.
    BuildAxis(m_rows, sh, (1.0f - crop.yMax) * static_cast<float>(sh), (1.0f - crop.yMin) * static_cast<float>(sh), dh,
              0.0f);
    BuildPairs(m_columns, dw);
    const int firstRow = m_rows.first;
    const int rowCount = m_rows.last - m_rows.first + 1;
    const uint32_t* rows[kMaxTaps];
    uint32_t weights[kMaxTaps];
    // Refills the shared rows and weights arrays for output row y and returns how many entries
    // count. Base must point at row firstRow, since tap indices are absolute.
    const auto rowTaps = [&](int y, const uint32_t* base, size_t stride) {
        int count = 0;
        for (uint32_t k = m_rows.start[static_cast<size_t>(y)]; k < m_rows.start[static_cast<size_t>(y) + 1]; ++k) {
            const Tap tap = m_rows.taps[k];
            rows[count] = base + static_cast<size_t>(tap.index - firstRow) * stride;
            weights[count] = tap.weight;
            ++count;
        }
        return count;
    };
    // The horizontal step reads scattered texels and the vertical one whole rows (vector code): the
    // horizontal one goes where there are fewer rows, before a vertical shrink's rows are merged or after.
    if (rowCount <= dh) {
        m_horizontal.resize(static_cast<size_t>(rowCount) * static_cast<size_t>(dw));
        for (int r = 0; r < rowCount; ++r) {
            ResampleRow(from.data() + static_cast<size_t>(firstRow + r) * static_cast<size_t>(sw),
                        m_horizontal.data() + static_cast<size_t>(r) * static_cast<size_t>(dw), dw);
        }
        for (int y = 0; y < dh; ++y) {
            const int count = rowTaps(y, m_horizontal.data(), static_cast<size_t>(dw));
            WeightedRows(rows, weights, count, to.data() + static_cast<size_t>(y) * static_cast<size_t>(dw), dw);
        }
        return;
    }
    // One full-width row is enough here, as each merged row is resampled before the next one
    // replaces it.
    m_horizontal.resize(static_cast<size_t>(sw));
    for (int y = 0; y < dh; ++y) {
        const int count =
            rowTaps(y, from.data() + static_cast<size_t>(firstRow) * static_cast<size_t>(sw), static_cast<size_t>(sw));
        WeightedRows(rows, weights, count, m_horizontal.data(), sw);
        ResampleRow(m_horizontal.data(), to.data() + static_cast<size_t>(y) * static_cast<size_t>(dw), dw);
    }
}

// Builds one kernel for both directions. An offset of 1.5 gives weights 32, 32, 128, 32, 32 at
// texels -2 to 2, already 256 in all; an offset of 0 puts all 256 on the centre.
void BlurRunner::BuildKernel(float offset) {
    // Three samples (1/4, 1/2, 1/4) at -offset, 0, +offset, each split between its two nearest texels.
    float weights[2 * kMaxKernelReach + 1] = {};
    // The cap keeps both neighbours of the outer samples inside the weights array.
    const float o = std::min(std::max(0.0f, offset), static_cast<float>(kMaxKernelReach - 1));
    const auto add = [&](float at, float weight) {
        const float base = std::floor(at);
        const float f = at - base;
        const int i = static_cast<int>(base) + kMaxKernelReach;
        weights[i] += weight * (1.0f - f);
        if (f > 0.0f) {
            weights[i + 1] += weight * f;
        }
    };
    add(-o, 0.25f);
    add(0.0f, 0.5f);
    add(o, 0.25f);
    m_kernelCount = 0;
    int total = 0;
    int heaviest = 0;
    for (int i = 0; i < 2 * kMaxKernelReach + 1; ++i) {
        const auto fixed = static_cast<uint32_t>(std::lround(weights[i] * 256.0f));
        if (fixed == 0) {
            continue;
        }
        // Offsets are stored in ascending order, so the first and last entries give the kernel's
        // reach. The centre holds at least half the weight and is never dropped, so neither reach
        // is negative.
        m_kernelOffsets[m_kernelCount] = i - kMaxKernelReach;
        m_kernelWeights[m_kernelCount] = fixed;
        if (i == kMaxKernelReach) {
            heaviest = m_kernelCount;
        }
        total += static_cast<int>(fixed);
        ++m_kernelCount;
    }
    // The rounding rest goes to the centre, so the side taps keep their balance.
    m_kernelWeights[heaviest] = static_cast<uint32_t>(static_cast<int>(m_kernelWeights[heaviest]) + 256 - total);
}

// Blurs each row on its own. Later pixels still read the input around them, so in and out must be
// different buffers.
void BlurRunner::BlurRows(const uint32_t* in, uint32_t* out, PixelSize size) {
    const int w = size.width;
    const int reachBack = -m_kernelOffsets[0];
    const int reachAhead = m_kernelOffsets[m_kernelCount - 1];
    for (int y = 0; y < size.height; ++y) {
        const uint32_t* row = in + static_cast<size_t>(y) * static_cast<size_t>(w);
        uint32_t* dst = out + static_cast<size_t>(y) * static_cast<size_t>(w);
        // Inside the row the taps are plain shifts of it (vector code); near its ends they clamp.
        const int interiorBegin = std::min(reachBack, w);
        // With 10 pixels and a reach of 2, pixels 2 to 7 are interior and 0, 1, 8 and 9 are
        // clamped. In a row narrower than the kernel the interior becomes empty and each pixel is
        // still written exactly once.
        const int interiorEnd = std::max(interiorBegin, w - reachAhead);
        const uint32_t* shifted[kMaxTaps];
        for (int k = 0; k < m_kernelCount; ++k) {
            shifted[k] = row + m_kernelOffsets[k] + interiorBegin;
        }
        WeightedRows(shifted, m_kernelWeights, m_kernelCount, dst + interiorBegin, interiorEnd - interiorBegin);
        // Texels past the ends repeat the edge pixel. Rounding through Combine matches
        // WeightedRows, so no seam appears where the two meet.
        const auto clamped = [&](int x) {
            uint32_t low = 0;
            uint32_t high = 0;
            for (int k = 0; k < m_kernelCount; ++k) {
                const uint32_t p = row[std::clamp(x + m_kernelOffsets[k], 0, w - 1)];
                low += (p & kLanes) * m_kernelWeights[k];
                high += ((p >> 8) & kLanes) * m_kernelWeights[k];
            }
            dst[x] = Combine(low, high);
        };
        for (int x = 0; x < interiorBegin; ++x) {
            clamped(x);
        }
        for (int x = interiorEnd; x < w; ++x) {
            clamped(x);
        }
    }
}

void BlurRunner::BlurColumns(const uint32_t* in, uint32_t* out, PixelSize size) {
    const int w = size.width;
    const int h = size.height;
    const uint32_t* rows[kMaxTaps];
    for (int y = 0; y < h; ++y) {
        for (int k = 0; k < m_kernelCount; ++k) {
            // Rows past the top or bottom repeat the edge row, so whole rows can be summed without
            // a special case for the ends. The input must not be the output here either, because
            // rows already written are read again.
            rows[k] = in + static_cast<size_t>(std::clamp(y + m_kernelOffsets[k], 0, h - 1)) * static_cast<size_t>(w);
        }
        WeightedRows(rows, m_kernelWeights, m_kernelCount, out + static_cast<size_t>(y) * static_cast<size_t>(w), w);
    }
}

// The horizontal result goes into m_blurRows first, which gives BlurColumns an input apart from
// its output.
void BlurRunner::Blur(std::span<const uint32_t> from, std::span<uint32_t> to, PixelSize size, float offset) {
    BuildKernel(offset);
    m_blurRows.resize(from.size());
    BlurRows(from.data(), m_blurRows.data(), size);
    BlurColumns(m_blurRows.data(), to.data(), size);
}

// Performs one step of a plan. The offset counts pixels of whichever picture is blurred: the input
// when growing, the output otherwise.
void BlurRunner::Blit(std::span<const uint32_t> from, PixelSize fromSize, const UVBounds& crop, std::span<uint32_t> to,
                      PixelSize toSize, float offset) {
    const size_t fromArea = static_cast<size_t>(fromSize.width) * static_cast<size_t>(fromSize.height);
    const size_t toArea = static_cast<size_t>(toSize.width) * static_cast<size_t>(toSize.height);
    if (offset <= 0.0f) {
        Resample(from, fromSize, crop, to, toSize);
        return;
    }
    // The blur is done on the smaller picture: before the resample when growing, after it when shrinking.
    if (toArea > fromArea && crop == UVBounds{}) {
        m_blurInput.resize(fromArea);
        Blur(from, m_blurInput, fromSize, offset);
        Resample(m_blurInput, fromSize, crop, to, toSize);
        return;
    }
    m_blurInput.resize(toArea);
    Resample(from, fromSize, crop, m_blurInput, toSize);
    Blur(m_blurInput, to, toSize, offset);
}

// Returns false with the target unchanged when the sizes or the plan do not fit. A plan without
// blits succeeds and also leaves the target as it was.
bool BlurRunner::Run(std::span<const uint32_t> source, PixelSize sourceSize, const BlurPlan& plan,
                     std::span<uint32_t> target, PixelSize targetSize) {
    const auto valid = [](PixelSize s, size_t pixels) {
        return s.width > 0 && s.height > 0 && pixels == static_cast<size_t>(s.width) * static_cast<size_t>(s.height);
    };
    if (!valid(sourceSize, source.size()) || !valid(targetSize, target.size())) {
        log::Error("[Render] blur: the source or target size does not match its pixels");
        return false;
    }
    const bool aliased = source.data() == target.data();
    const int temporaries = static_cast<int>(plan.temporaries.size());
    // Tracks which temporaries an earlier blit has filled. Their buffers keep old contents between
    // runs, so an unwritten one would hand stale pixels to the picture.
    m_written.assign(plan.temporaries.size(), false);
    for (const BlurBlit& blit : plan.blits) {
        const bool fromOk = blit.from == BlurBlit::kSource || (blit.from >= 0 && blit.from < temporaries);
        const bool toOk = blit.to == BlurBlit::kTarget || (blit.to >= 0 && blit.to < temporaries);
        if (!fromOk || !toOk) {
            log::Error("[Render] blur: a blit names a picture the plan does not have ({} -> {})", blit.from, blit.to);
            return false;
        }
        // Source and target may share pixels as long as no single blit goes straight from one to
        // the other.
        if (aliased && blit.from == BlurBlit::kSource && blit.to == BlurBlit::kTarget) {
            log::Error("[Render] blur: a blit reads and writes the same picture");
            return false;
        }
        if (blit.from >= 0 && blit.from == blit.to) {
            log::Error("[Render] blur: blit {} reads and writes the same temporary", blit.from);
            return false;
        }
        if (blit.from >= 0) {
            if (!m_written[static_cast<size_t>(blit.from)]) {
                log::Error("[Render] blur: temporary {} is read before it is written", blit.from);
                return false;
            }
        }
        if (blit.to >= 0) {
            m_written[static_cast<size_t>(blit.to)] = true;
        }
    }
    for (const PixelSize& size : plan.temporaries) {
        if (size.width < 1 || size.height < 1) {
            log::Error("[Render] blur: a temporary of {} x {} pixels", size.width, size.height);
            return false;
        }
    }
    // The list only grows, so a plan with fewer temporaries does not free the buffers of a larger
    // one.
    if (m_temporaries.size() < plan.temporaries.size()) {
        m_temporaries.resize(plan.temporaries.size());
    }
    for (size_t i = 0; i < plan.temporaries.size(); ++i) {
        m_temporaries[i].resize(static_cast<size_t>(plan.temporaries[i].width) *
                                static_cast<size_t>(plan.temporaries[i].height));
    }
    // The spans are taken after all resizing is done, so no buffer moves while a blit uses it.
    for (const BlurBlit& blit : plan.blits) {
        const std::span<const uint32_t> in =
            blit.from == BlurBlit::kSource ? source
                                           : std::span<const uint32_t>(m_temporaries[static_cast<size_t>(blit.from)]);
        const PixelSize inSize =
            blit.from == BlurBlit::kSource ? sourceSize : plan.temporaries[static_cast<size_t>(blit.from)];
        const std::span<uint32_t> out =
            blit.to == BlurBlit::kTarget ? target : std::span<uint32_t>(m_temporaries[static_cast<size_t>(blit.to)]);
        const PixelSize outSize =
            blit.to == BlurBlit::kTarget ? targetSize : plan.temporaries[static_cast<size_t>(blit.to)];
        Blit(in, inSize, blit.crop, out, outSize, blit.offset);
    }
    return true;
}

// EditPixels is called before the plan is checked, even when the run then returns false.
bool BlurRunner::Run(const Texture2D& source, const BlurPlan& plan, Texture2D& target) {
    return Run(source.GetPixels(), {source.Width(), source.Height()}, plan, target.EditPixels(),
               {target.Width(), target.Height()});
}

} // namespace orvel::platform::render
