/*
 * Draws the first list of a frame while touching as few pixels as it can. Draw hands the list to
 * m_regions, which finds the areas that differ from the last one, and then draws nothing, those
 * areas, or a whole frame. The last two can start from a picture kept in an earlier frame, so
 * hidden or unchanged units at the bottom are left out. Drawing goes through m_canvas into
 * m_frameBase and from there onto the screen, except for a whole frame with nothing to reuse.
 */
#include "platform/render/ChangedRegions.h"

#include "platform/core/Log.h"
#include "platform/render/RendererShared.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace orvel::platform::render {

using namespace detail;

ChangedRegions::ChangedRegions(SDL_Renderer* renderer, TextureCache& textures, RegionCanvas& canvas)
    : m_renderer(renderer), m_textures(textures), m_canvas(canvas) {}

size_t ChangedRegions::Draw(const DrawList& list, SizeI size, Color clear, int64_t frame) {
    m_width = size.w;
    m_height = size.h;
    m_clearColor = clear;
    m_frame = frame;
    // The signatures in m_regions do not include the clear colour, so a new one would leave
    // untouched areas in the old colour. Forgetting the list makes this a whole frame.
    if (!(m_regionsClear == m_clearColor)) {
        m_regions.Forget();
        m_regionsClear = m_clearColor;
    }
    // An image's version, and the mark that keeps it from being let go while its pixels show.
    m_regions.Update(list, m_width, m_height,
                     [this](std::string_view name) { return m_textures.DrawnVersion(name, m_frame); });
    const std::span<const FrameArea> rects = m_regions.Rects();
    // Units under the last one that paints the whole frame opaque are not drawn; the frame as it stands after
    // that one and the units over it that stay the same is kept as a picture.
    const size_t cover = CoveringUnit(list);
    NoteFullScreen(list, cover);
    // lastCover must still be the previous frame's here, since it says where the comparison starts
    // in the old list. KeptPictureFor runs before the return for empty rects because `same`
    // compares with the last frame alone: a frame skipped here could hide a change from the kept
    // pictures.
    const size_t same = m_regions.SameUnits(cover, m_keptUnder.lastCover);
    m_keptUnder.lastCover = cover;
    const KeptPicture* picture = KeptPictureFor(same);
    const size_t kept = picture != nullptr ? picture->units : 0;
    m_keptUnder.undrawn = 0;
    if (rects.empty()) {
        return 0;
    }
    // A whole frame with no covering unit above the first and no unchanged units has nothing to
    // reuse and goes straight to the screen, so the texture is not made for it.
    if ((!m_regions.Whole() || cover + same > 0) && m_frameBase == nullptr) {
        m_frameBase = SDL_CreateTexture(m_renderer, kPixelFormat, SDL_TEXTUREACCESS_TARGET, m_width, m_height);
        if (m_frameBase == nullptr) {
            log::Error("[Render] cannot create the frame base, drawing whole frames: {}", SDL_GetError());
            m_keepsFrames = false;
        } else {
            SDL_SetTextureBlendMode(m_frameBase, SDL_BLENDMODE_NONE);
        }
    }
    if (m_regions.Whole() || m_frameBase == nullptr) {
        const size_t whole = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
        if (m_frameBase != nullptr && cover + same > 0) {
            DrawOverKeptPicture(list, cover, same, picture);
            return whole;
        }
        SDL_SetRenderDrawColor(m_renderer, m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
        SDL_RenderClear(m_renderer);
        m_canvas.DrawCommands(list, 0, list.Size());
        // With the list forgotten the next Draw is a whole frame again, as it must be when the
        // screen does not keep this one.
        if (!m_keepsFrames) {
            m_regions.Forget();
        }
        return whole;
    }
    // Inside the regions only the units that reach them draw; what they draw outside is never copied.
    m_canvas.SetBaseTarget(m_frameBase);
    SDL_SetRenderTarget(m_renderer, m_frameBase);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
    // Each region is first put back to what lies under the units still to be drawn: the kept
    // picture's pixels or the clear colour. Old pixels left there would show through translucent
    // units.
    for (const FrameArea& area : rects) {
        const SDL_Rect rect = ToSdl(area);
        if (picture != nullptr) {
            SDL_RenderCopy(m_renderer, picture->texture, &rect, &rect);
        } else {
            SDL_RenderFillRect(m_renderer, &rect);
        }
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_drawing = true;
    const std::span<const DirtyRegions::Unit> units = m_regions.Units();
    // With cover 3 and a picture of 4 units, units 0 to 2 are hidden, 3 to 6 come from the picture
    // and drawing starts at 7. Clip units below that still run, since later units depend on the
    // clips they leave open.
    const size_t first = kept > 0 ? cover + kept : cover;
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i].clip || (i >= first && m_regions.Touches(units[i]))) {
            m_canvas.DrawCommands(list, units[i].begin, units[i].end);
        }
    }
    m_keptUnder.undrawn = first;
    m_drawing = false;
    m_canvas.EndOpenBrackets();
    m_canvas.SetBaseTarget(nullptr);
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    for (const FrameArea& area : rects) {
        const SDL_Rect rect = ToSdl(area);
        SDL_RenderCopy(m_renderer, m_frameBase, &rect, &rect);
    }
    m_canvas.ApplyClip();
    return m_regions.DirtyPixels();
}

bool ChangedRegions::CoversFrame(const DrawList& list, const DirtyRegions::Unit& unit) const {
    const FrameArea& b = unit.bounds;
    // Needed but not enough: the bounds are widened by a margin and cut to the frame, so a fill
    // starting at x = 1 still has bounds from 0. The exact edges are compared below.
    if (unit.clip || unit.end != unit.begin + 1 || b.x != 0 || b.y != 0 || b.width != m_width || b.height != m_height) {
        return false;
    }
    const DrawCommand& c = list.Commands()[unit.begin];
    const auto covers = [&](float left, float top, float right, float bottom) {
        return left <= 0.0f && top <= 0.0f && right >= static_cast<float>(m_width) &&
               bottom >= static_cast<float>(m_height);
    };
    if (c.type == DrawCommandType::FillRect) {
        return c.color.a == 255 && covers(c.rect.x, c.rect.y, c.rect.x + c.rect.w, c.rect.y + c.rect.h);
    }
    const TextureCache::Image* image = m_textures.Find(list.Chars(c.name));
    if (image == nullptr || EffectBlendMode(c.effect) != SDL_BLENDMODE_BLEND || c.effect.ReadsMask() ||
        m_textures.EffectAlpha(c.effect, list.Chars(c.effectMask)) < 1.0f ||
        !TextureCache::IsOpaque(*image, c.type == DrawCommandType::Sprite ? c.source : RectF{})) {
        return false;
    }
    if (c.type == DrawCommandType::Sprite) {
        // A whole opaque image (or all of one part of it) stretched over the frame.
        const FrameArea dest = RoundedPixels(c.rect);
        return c.color.a == 255 && c.rotation == 0.0f && dest.x <= 0 && dest.y <= 0 && dest.x + dest.width >= m_width &&
               dest.y + dest.height >= m_height;
    }
    if (c.type != DrawCommandType::Mesh) {
        return false;
    }
    // An upright quad around the frame, of opaque corners: its two triangles fill every pixel.
    const std::span<const Vertex> v = list.Vertices(c.vertices);
    const std::span<const int> indices = list.Indices(c.indices);
    constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (v.size() != 4 || !std::ranges::equal(indices, kQuad)) {
        return false;
    }
    float left = v[0].position.x;
    float top = v[0].position.y;
    float right = left;
    float bottom = top;
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 p = v[i].position;
        const Vec2 q = v[(i + 1) % 4].position;
        // An edge that changes both x and y is slanted, as in a diamond, whose box would cover
        // more than the quad paints.
        if ((p.x != q.x && p.y != q.y) || v[i].color.a != 255) {
            return false;
        }
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    return covers(left, top, right, bottom);
}

size_t ChangedRegions::CoveringUnit(const DrawList& list) const {
    const std::span<const DirtyRegions::Unit> units = m_regions.Units();
    // Goes from the top down to unit 1. Unit 0 is not tried, as nothing lies under it, so a result
    // of 0 does not tell whether it covers the frame; NoteFullScreen tests that itself.
    for (size_t i = units.size(); i-- > 1;) {
        if (CoversFrame(list, units[i])) {
            return i;
        }
    }
    return 0;
}

void ChangedRegions::NoteFullScreen(const DrawList& list, size_t cover) {
    const std::span<const DirtyRegions::Unit> units = m_regions.Units();
    if (cover == 0 && (units.empty() || !CoversFrame(list, units[0]))) {
        m_textures.NoFullScreen();
        return;
    }
    const DrawCommand& c = list.Commands()[units[cover].begin];
    const std::string_view image = c.type == DrawCommandType::FillRect ? std::string_view{} : list.Chars(c.name);
    m_textures.NoteFullScreen(c.type, image, m_frame);
}

const ChangedRegions::KeptPicture* ChangedRegions::KeptPictureFor(size_t same) {
    const KeptPicture* best = nullptr;
    for (KeptPicture& kept : m_keptUnder.pictures) {
        // A picture holds its first `units` units as drawn, so one changed among them spoils it.
        // With `same` at 5, a picture of 7 units is dropped and one of 3 stays. Zero units marks a
        // free slot.
        if (kept.units > 0 &&
            (kept.width != m_width || kept.height != m_height || !(kept.clear == m_clearColor) || same < kept.units)) {
            kept.units = 0;
        }
        if (kept.units > 0 && (best == nullptr || kept.units > best->units)) {
            best = &kept;
        }
    }
    return best;
}

void ChangedRegions::ReplayClips(const DrawList& list, size_t units) {
    const std::span<const DirtyRegions::Unit> all = m_regions.Units();
    for (size_t i = 0; i < units && i < all.size(); ++i) {
        if (all[i].clip) {
            m_canvas.DrawCommands(list, all[i].begin, all[i].end);
        }
    }
}

void ChangedRegions::DrawOverKeptPicture(const DrawList& list, size_t cover, size_t same, const KeptPicture* kept) {
    const std::span<const DirtyRegions::Unit> units = m_regions.Units();
    const auto commandOf = [&](size_t unit) { return unit < units.size() ? units[unit].begin : list.Size(); };
    m_canvas.SetBaseTarget(m_frameBase);
    SDL_SetRenderTarget(m_renderer, m_frameBase);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    const size_t from = kept != nullptr ? kept->units : 0;
    size_t drawn = cover + from;
    if (kept != nullptr) {
        SDL_RenderCopy(m_renderer, kept->texture, nullptr, nullptr);
    } else {
        SDL_SetRenderDrawColor(m_renderer, m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
        SDL_RenderClear(m_renderer);
    }
    ReplayClips(list, drawn);
    m_keptUnder.undrawn = drawn;
    // What stood the same since the last frame is likely to stand in the next: kept once drawn, in place of
    // a picture let go, else of the one of fewer units.
    if (same > from) {
        // With cover 2, a picture of 7 units and `same` at 9, units 9 and 10 are drawn here, the
        // frame base is copied as a picture of 9, and the rest follows from unit 11.
        m_canvas.DrawCommands(list, commandOf(drawn), commandOf(cover + same));
        drawn = cover + same;
        KeptPicture* into = nullptr;
        for (KeptPicture& candidate : m_keptUnder.pictures) {
            if (candidate.units == 0) {
                into = &candidate;
                break;
            }
        }
        KeptPicture(&pictures)[2] = m_keptUnder.pictures;
        if (into == nullptr) {
            into = pictures[0].units < pictures[1].units ? &pictures[0] : &pictures[1];
        }
        // Marked empty before Fit, so that a failure leaves no slot claiming units its texture may
        // not hold.
        into->units = 0;
        if (into->Fit(m_renderer, m_width, m_height, SDL_BLENDMODE_NONE)) {
            SDL_SetRenderTarget(m_renderer, into->texture);
            // The copy has to take the whole frame, not the part inside a clip still open;
            // ApplyClip brings that clip back for the units that follow.
            SDL_RenderSetClipRect(m_renderer, nullptr);
            SDL_RenderCopy(m_renderer, m_frameBase, nullptr, nullptr);
            SDL_SetRenderTarget(m_renderer, m_frameBase);
            m_canvas.ApplyClip();
            into->units = same;
            into->clear = m_clearColor;
        }
    }
    m_canvas.DrawCommands(list, commandOf(drawn), list.Size());
    m_canvas.EndOpenBrackets();
    m_canvas.SetBaseTarget(nullptr);
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderCopy(m_renderer, m_frameBase, nullptr, nullptr);
    m_canvas.ApplyClip();
}

void ChangedRegions::ReleaseFrameBase() {
    if (m_frameBase != nullptr) {
        SDL_DestroyTexture(m_frameBase);
        m_frameBase = nullptr;
    }
    // Forgetting also makes SameUnits return 0 in the next Draw, which empties the kept pictures.
    m_regions.Forget();
}

void ChangedRegions::Release() {
    ReleaseFrameBase();
    for (KeptPicture& kept : m_keptUnder.pictures) {
        kept.Release();
    }
    m_keptUnder = {};
}

} // namespace orvel::platform::render
