#include "platform/render/BlurRunner.h"

#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace orvel::platform::render {
namespace {

// Two 8-bit channels per 32-bit word, 16 bits apart: weights out of 256 keep each lane below 65536.
constexpr uint32_t kLanes = 0x00FF00FFu;
constexpr uint32_t kRound = 0x00800080u;

uint32_t Combine(uint32_t low, uint32_t high) {
    return (((low + kRound) >> 8) & kLanes) | ((high + kRound) & ~kLanes);
}

} // namespace

void BlurRunner::BuildAxis(AxisFilter& filter, int inputSize, float from, float to, int outputSize, float offset) {
    filter.taps.clear();
    filter.start.clear();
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
        const float centre = from + (static_cast<float>(i) + 0.5f) * step - 0.5f;
        // Up to six input texels; merged by index.
        int indices[6];
        float weights[6];
        int count = 0;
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
        fixed[heaviest] = static_cast<uint32_t>(static_cast<int>(fixed[heaviest]) + 256 - total);
        for (int k = 0; k < count; ++k) {
            if (fixed[k] > 0) {
                filter.taps.push_back({indices[k], fixed[k]});
            }
        }
    }
    filter.start.push_back(static_cast<uint32_t>(filter.taps.size()));
}

void BlurRunner::Blit(std::span<const uint32_t> from, PixelSize fromSize, const UVBounds& crop, std::span<uint32_t> to,
                      PixelSize toSize, float offset) {
    const int sw = fromSize.width;
    const int sh = fromSize.height;
    const int dw = toSize.width;
    const int dh = toSize.height;
    // uv has its origin bottom-left; rows run from the top.
    BuildAxis(m_columns, sw, crop.xMin * static_cast<float>(sw), crop.xMax * static_cast<float>(sw), dw, offset);
    BuildAxis(m_rows, sh, (1.0f - crop.yMax) * static_cast<float>(sh), (1.0f - crop.yMin) * static_cast<float>(sh), dh,
              offset);

    // Rows first: every input row the vertical taps read, filtered to the output's width.
    const int firstRow = m_rows.first;
    const int rowCount = m_rows.last - m_rows.first + 1;
    m_horizontal.resize(static_cast<size_t>(rowCount) * static_cast<size_t>(dw));
    for (int r = 0; r < rowCount; ++r) {
        const uint32_t* in = from.data() + static_cast<size_t>(firstRow + r) * static_cast<size_t>(sw);
        uint32_t* out = m_horizontal.data() + static_cast<size_t>(r) * static_cast<size_t>(dw);
        for (int x = 0; x < dw; ++x) {
            uint32_t low = 0;
            uint32_t high = 0;
            for (uint32_t k = m_columns.start[static_cast<size_t>(x)]; k < m_columns.start[static_cast<size_t>(x) + 1];
                 ++k) {
                const Tap tap = m_columns.taps[k];
                const uint32_t p = in[tap.index];
                low += (p & kLanes) * tap.weight;
                high += ((p >> 8) & kLanes) * tap.weight;
            }
            out[x] = Combine(low, high);
        }
    }
    // Then columns, a whole output row at a time (a loop the compiler turns into vector code).
    m_accLow.resize(static_cast<size_t>(dw));
    m_accHigh.resize(static_cast<size_t>(dw));
    for (int y = 0; y < dh; ++y) {
        uint32_t* low = m_accLow.data();
        uint32_t* high = m_accHigh.data();
        std::fill(low, low + dw, 0u);
        std::fill(high, high + dw, 0u);
        for (uint32_t k = m_rows.start[static_cast<size_t>(y)]; k < m_rows.start[static_cast<size_t>(y) + 1]; ++k) {
            const Tap tap = m_rows.taps[k];
            const uint32_t* row =
                m_horizontal.data() + static_cast<size_t>(tap.index - firstRow) * static_cast<size_t>(dw);
            const uint32_t w = tap.weight;
            for (int x = 0; x < dw; ++x) {
                const uint32_t p = row[x];
                low[x] += (p & kLanes) * w;
                high[x] += ((p >> 8) & kLanes) * w;
            }
        }
        uint32_t* out = to.data() + static_cast<size_t>(y) * static_cast<size_t>(dw);
        for (int x = 0; x < dw; ++x) {
            out[x] = Combine(low[x], high[x]);
        }
    }
}

bool BlurRunner::Run(std::span<const uint32_t> source, PixelSize sourceSize, const BlurPlan& plan,
                     std::span<uint32_t> target, PixelSize targetSize) {
    const auto valid = [](PixelSize s, size_t pixels) {
        return s.width > 0 && s.height > 0 && pixels == static_cast<size_t>(s.width) * static_cast<size_t>(s.height);
    };
    if (!valid(sourceSize, source.size()) || !valid(targetSize, target.size())) {
        log::Error("[Render] blur: the source or target size does not match its pixels");
        return false;
    }
    const int temporaries = static_cast<int>(plan.temporaries.size());
    m_written.assign(plan.temporaries.size(), false);
    for (const BlurBlit& blit : plan.blits) {
        const bool fromOk = blit.from == BlurBlit::kSource || (blit.from >= 0 && blit.from < temporaries);
        const bool toOk = blit.to == BlurBlit::kTarget || (blit.to >= 0 && blit.to < temporaries);
        if (!fromOk || !toOk) {
            log::Error("[Render] blur: a blit names a picture the plan does not have ({} -> {})", blit.from, blit.to);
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
    if (m_temporaries.size() < plan.temporaries.size()) {
        m_temporaries.resize(plan.temporaries.size());
    }
    for (size_t i = 0; i < plan.temporaries.size(); ++i) {
        m_temporaries[i].resize(static_cast<size_t>(plan.temporaries[i].width) *
                                static_cast<size_t>(plan.temporaries[i].height));
    }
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

bool BlurRunner::Run(const Texture2D& source, const BlurPlan& plan, Texture2D& target) {
    if (&source == &target) {
        log::Error("[Render] blur: the source is the target");
        return false;
    }
    return Run(source.GetPixels(), {source.Width(), source.Height()}, plan, target.EditPixels(),
               {target.Width(), target.Height()});
}

} // namespace orvel::platform::render
