/*
 * Checks SVG text for outside references, draws it with librsvg onto a cairo image surface and
 * turns the result into straight-alpha pixels, or turns such pixels into PNG bytes. RasterizeSvg
 * calls ExternalReferenceProblem before librsvg gets the document, and each of its nullopt returns
 * leaves a one-line reason in `error`. Cairo stores colours premultiplied by alpha and RasterImage
 * does not, so RasterizeSvg divides alpha out on the way in and EncodePng multiplies it back on
 * the way out.
 */
#include "tools/content_builder/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace orvel::tools {
namespace {

// The cast to unsigned char matters: std::tolower has undefined behaviour for a negative char,
// which UTF-8 bytes may be.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Characters that can continue an XML name, used to tell a whole name from part of a longer one.
// The colon counts too, so callers that accept a namespace prefix must allow for it.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':';
}

// The first non-blank character after `at` and any opening quote.
char FirstValueChar(std::string_view text, size_t at) {
    // Blanks and quotes are skipped in any order, so `"#a"`, `'#a'` and ` #a` all give '#'.
    while (at < text.size() &&
           (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == '"' || text[at] == '\'')) {
        ++at;
    }
    // Text that ends before a value gives '\0', which differs from '#', so the callers treat it as
    // a non-local reference.
    return at < text.size() ? text[at] : '\0';
}

// Every attribute `name` (as a whole attribute name) whose value does not start with '#'.
bool HasNonLocalAttribute(std::string_view lower, std::string_view name) {
    for (size_t at = lower.find(name); at != std::string_view::npos; at = lower.find(name, at + 1)) {
        // The name must start here: "data-href" is passed over because '-' is a name character,
        // while the colon exception lets "xlink:href" count as href.
        if (at > 0 && IsNameChar(lower[at - 1]) && lower[at - 1] != ':') {
            continue;
        }
        size_t after = at + name.size();
        while (after < lower.size() && std::isspace(static_cast<unsigned char>(lower[after]))) {
            ++after;
        }
        // Without '=' after optional blanks this is no such attribute: in "hreflang=" the
        // character after "href" is 'l'.
        if (after >= lower.size() || lower[after] != '=') {
            continue;
        }
        if (FirstValueChar(lower, after + 1) != '#') {
            return true;
        }
    }
    return false;
}

void FreeError(GError* error) {
    if (error != nullptr) {
        g_error_free(error);
    }
}

// Line breaks become blanks because the callers promise a one-line error. A null error, or one
// without a message, gives the fallback.
std::string Message(GError* error, std::string_view fallback) {
    std::string text = error != nullptr && error->message != nullptr ? error->message : std::string(fallback);
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Cairo hands over the PNG in consecutive pieces; `closure` is the string that EncodePng passes,
// and each piece is appended to it.
cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

std::string ExternalReferenceProblem(std::string_view text) {
    const std::string lower = Lower(text);
    // The names are in lower case because they are sought in the lowered copy of the text.
    for (std::string_view element : {"<image", "<foreignobject", "<script", "<text", "<!entity"}) {
        if (size_t at = lower.find(element); at != std::string::npos && (at + element.size() >= lower.size() ||
                                                                         !IsNameChar(lower[at + element.size()]))) {
            if (element == "<text") {
                return "has a <text> element (text needs fonts; draw the shapes instead)";
            }
            return "has an " + std::string(element.substr(1)) + " element, which may load from outside the file";
        }
    }
    if (lower.find("@import") != std::string::npos) {
        return "has an @import (no outside style sheet may be loaded)";
    }
    if (HasNonLocalAttribute(lower, "href")) {
        return "has an href that is not a #fragment of the same file (no outside reference may be loaded)";
    }
    // The offset 4 is the length of "url(". Quotes are skipped, so url('#glow') passes while
    // url(glow.svg) is refused.
    for (size_t at = lower.find("url("); at != std::string::npos; at = lower.find("url(", at + 1)) {
        if (FirstValueChar(lower, at + 4) != '#') {
            return "has a url() that is not a #fragment of the same file (no outside reference may be loaded)";
        }
    }
    return {};
}

std::optional<RasterImage> RasterizeSvg(std::string_view svg, std::string_view styleSheet, std::string& error,
                                        double scale) {
    if (std::string problem = ExternalReferenceProblem(svg); !problem.empty()) {
        error = problem;
        return std::nullopt;
    }
    GError* gerror = nullptr;
    // From memory and with no base file: librsvg resolves no relative or absolute reference without one.
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), static_cast<gsize>(svg.size()), &gerror);
    if (handle == nullptr) {
        error = "not a readable SVG: " + Message(gerror, "unknown problem");
        FreeError(gerror);
        return std::nullopt;
    }
    std::optional<RasterImage> result;
    gdouble w = 0;
    gdouble h = 0;
    // A chain of steps in which the first failure sets `error` and leaves `result` empty. Nothing
    // returns early from here on, so every outcome reaches the release of `gerror` and `handle` at
    // the end. The size query also fills `w` and `h` for the branches after it.
    if (!styleSheet.empty() && !rsvg_handle_set_stylesheet(handle, reinterpret_cast<const guint8*>(styleSheet.data()),
                                                           styleSheet.size(), &gerror)) {
        error = "the style sheet cannot be applied: " + Message(gerror, "unknown problem");
    } else if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w < 1 || h < 1) {
        error = "needs width and height attributes in pixels";
    } else if (w > kMaxSvgSide || h > kMaxSvgSide) {
        error = "is larger than " + std::to_string(kMaxSvgSide) + " pixels on a side";
    } else {
        RasterImage image;
        // A zero, negative or NaN scale fails the comparison and falls back to 1.
        const double side = scale > 0 ? scale : 1.0;
        // Subtracting 1e-6 keeps floating-point noise from adding a pixel: 33 at scale 0.5 is 16.5
        // and gives 17, but 16.0000000001 stays 16. The lower bound of 1 prevents an empty surface
        // at a tiny scale.
        image.width = std::max(1, static_cast<int>(std::ceil(w * side - 1e-6)));
        image.height = std::max(1, static_cast<int>(std::ceil(h * side - 1e-6)));
        // A new ARGB32 surface starts fully transparent, so areas the art does not paint end up as
        // 0.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
        cairo_t* cr = cairo_create(surface);
        // The authored size rounded up as at scale 1, then scaled: the art keeps its proportions.
        const RsvgRectangle viewport{0, 0, std::ceil(w - 1e-6) * side, std::ceil(h - 1e-6) * side};
        if (!rsvg_handle_render_document(handle, cr, &viewport, &gerror)) {
            error = "cannot be drawn: " + Message(gerror, "unknown problem");
        } else {
            // Pending drawing must be flushed before the pixels are read directly from memory.
            cairo_surface_flush(surface);
            const unsigned char* data = cairo_image_surface_get_data(surface);
            // Rows lie `stride` bytes apart, which may be more than four bytes per pixel, so each
            // row pointer is computed from it.
            const int stride = cairo_image_surface_get_stride(surface);
            image.pixels.resize(static_cast<size_t>(image.width) * image.height);
            // Cairo keeps premultiplied native-endian ARGB.
            for (int y = 0; y < image.height; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
                for (int x = 0; x < image.width; ++x) {
                    const uint32_t p = row[x];
                    const uint32_t a = p >> 24;
                    uint32_t out = 0;
                    // A fully transparent pixel has no colour to recover, and dividing by its
                    // alpha would be a division by zero.
                    if (a != 0) {
                        // Adding a / 2 rounds to nearest: alpha 128 with stored 64 gives (16320 +
                        // 64) / 128 = 128. The cap keeps a channel from spilling into its
                        // neighbour.
                        const auto unpremultiply = [a](uint32_t c) {
                            return std::min<uint32_t>(255, (c * 255 + a / 2) / a);
                        };
                        out = (a << 24) | (unpremultiply((p >> 16) & 0xFF) << 16) |
                              (unpremultiply((p >> 8) & 0xFF) << 8) | unpremultiply(p & 0xFF);
                    }
                    image.pixels[static_cast<size_t>(y) * image.width + x] = out;
                }
            }
            result = std::move(image);
        }
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // `gerror` is still null when nothing failed, which FreeError accepts.
    FreeError(gerror);
    g_object_unref(handle);
    return result;
}

// Expects `pixels` to hold width * height values, as RasterizeSvg leaves them.
std::string EncodePng(const RasterImage& image) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
            const uint32_t a = p >> 24;
            // The reverse of the division in RasterizeSvg, rounded: alpha 128 with colour 128
            // gives (16384 + 127) / 255 = 64.
            const auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (premultiply((p >> 16) & 0xFF) << 16) | (premultiply((p >> 8) & 0xFF) << 8) |
                     premultiply(p & 0xFF);
        }
    }
    // Tells cairo that the pixels were changed behind its back, so that it does not write out a
    // stale copy.
    cairo_surface_mark_dirty(surface);
    std::string png;
    cairo_surface_write_to_png_stream(surface, AppendPng, &png);
    cairo_surface_destroy(surface);
    return png;
}

} // namespace orvel::tools
