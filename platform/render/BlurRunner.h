#pragma once
// Runs a blur on the CPU: a plan of blits (down a pyramid of smaller pictures and back up) from a source
// picture into a target picture. The plan is made by the blur algorithm that owns the settings (how many
// levels, at which sizes, how far each blit samples); this class only executes it.
//
//   BlurPlan plan;
//   plan.temporaries = {{270, 480}, {135, 240}};
//   plan.blits = {{.from = BlurBlit::kSource, .to = 0, .offset = 2, .crop = {0, 0, 1, 1}},
//                 {.from = 0, .to = 1, .offset = 2},
//                 {.from = 1, .to = BlurBlit::kTarget, .offset = 2}};
//   BlurRunner runner;                                  // keep it: its scratch is reused by later runs
//   runner.Run(*picture, plan, *blurred);               // blurred keeps its size; Apply it to show it
//
// One blit: the part `crop` of the input is resampled to the output's size (bilinear, edges clamped to the
// crop; a 2:1 shrink averages 2 x 2 texels) and blurred on each axis by three taps (1/4, 1/2, 1/4) at
// -offset, 0 and +offset texels of the smaller of the two pictures, where the blur is done (before the
// resample when growing, after it when shrinking), edges clamped. Offset 0 is the resample alone; offsets
// are capped at 15 texels. Channels (A, R, G, B) are filtered alike, in 8 bits. Once warm, a run of the same
// plan does not allocate. Not thread-safe.

#include <cstdint>
#include <span>
#include <vector>

namespace orvel::platform::render {

class Texture2D;

// A part of a picture in uv space (0..1, origin bottom-left, as RawImage's uvRect), as min and max.
struct UVBounds {
    float xMin = 0.0f;
    float yMin = 0.0f;
    float xMax = 1.0f;
    float yMax = 1.0f;
    friend bool operator==(const UVBounds&, const UVBounds&) = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct BlurBlit {
    static constexpr int kSource = -1; // the picture being blurred
    static constexpr int kTarget = -2; // the output picture
    int from = kSource;
    int to = kTarget;
    // Sample distance, in texels of `from`.
    float offset = 0.0f;
    // The part of `from` that is read.
    UVBounds crop{};
    // Which of its algorithm's passes the blit stands for (recorded; the CPU blit is the same for all).
    int pass = 0;
    friend bool operator==(const BlurBlit&, const BlurBlit&) = default;
};

struct BlurPlan {
    // Sizes of the temporary pictures 0, 1, ...
    std::vector<PixelSize> temporaries;
    std::vector<BlurBlit> blits;
};

class BlurRunner {
public:
    // Texels a blit's blur reaches at most (an offset above kMaxKernelReach - 1 is capped), and taps it needs.
    static constexpr int kMaxKernelReach = 16;
    static constexpr int kMaxTaps = 6;

    // False (logged, target unchanged) when a blit names a temporary the plan does not have, reads one not
    // written yet, or a size is below 1. The source may be the target (a blur in place) when no single blit
    // reads the one and writes the other.
    bool Run(const Texture2D& source, const BlurPlan& plan, Texture2D& target);
    bool Run(std::span<const uint32_t> source, PixelSize sourceSize, const BlurPlan& plan, std::span<uint32_t> target,
             PixelSize targetSize);

    // One blit between two pixel buffers (row by row from the top, sizes as given).
    void Blit(std::span<const uint32_t> from, PixelSize fromSize, const UVBounds& crop, std::span<uint32_t> to,
              PixelSize toSize, float offset);

private:
    struct Tap {
        int index = 0;
        uint32_t weight = 0; // out of 256
    };
    // Taps of output coordinate i: taps[start[i] .. start[i + 1]).
    struct AxisFilter {
        std::vector<Tap> taps;
        std::vector<uint32_t> start;
        int first = 0; // lowest input index any tap reads
        int last = 0;  // highest
    };
    static void BuildAxis(AxisFilter& filter, int inputSize, float from, float to, int outputSize, float offset);
    void BuildPairs(const AxisFilter& filter, int outputSize);
    void ResampleRow(const uint32_t* in, uint32_t* out, int width) const;
    void Resample(std::span<const uint32_t> from, PixelSize fromSize, const UVBounds& crop, std::span<uint32_t> to,
                  PixelSize toSize);
    void Blur(std::span<const uint32_t> from, std::span<uint32_t> to, PixelSize size, float offset);
    void BuildKernel(float offset);
    void BlurRows(const uint32_t* in, uint32_t* out, PixelSize size);
    void BlurColumns(const uint32_t* in, uint32_t* out, PixelSize size);

    AxisFilter m_columns;
    AxisFilter m_rows;
    std::vector<int> m_pairIndex0;
    std::vector<int> m_pairIndex1;
    std::vector<uint32_t> m_pairWeight0;
    std::vector<uint32_t> m_pairWeight1;
    std::vector<uint32_t> m_horizontal;
    std::vector<uint32_t> m_blurInput;
    std::vector<uint32_t> m_blurRows;
    int m_kernelOffsets[kMaxTaps] = {};
    uint32_t m_kernelWeights[kMaxTaps] = {};
    int m_kernelCount = 0;
    std::vector<std::vector<uint32_t>> m_temporaries;
    std::vector<bool> m_written;
};

} // namespace orvel::platform::render
