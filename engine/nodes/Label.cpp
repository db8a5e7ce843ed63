/*
 * Lays out text at once and paints it late. Setters that change the extent call measure(), which
 * splits the text into byte ranges with widths and sets the content size, so a label can be
 * positioned before it is ever drawn; the pixels wait until draw() finds textureDirty_ set and
 * calls render(). Glyphs are painted white and tinted when drawn, with the outline in a second
 * texture, so a new colour needs no new picture. When size, weight or outline width changes,
 * loadFont() must run before measure(), which relies on the faces it picked.
 */
#include "engine/nodes/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Warning.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererInternal.h"
#include "engine/render/SurfaceTexture.h"
#include "engine/services/FileUtils.h"

namespace eng {

namespace {

// Open faces by (full path, pixel size, bold, outline). Kept for the whole run: labels come and go
// with every screen, and reopening a face costs far more than keeping it. Never destroyed, so no
// label can outlive its font at exit.
struct FontCache {
    std::unordered_map<std::string, TTF_Font*> fonts;
    std::unordered_set<std::string> warned;
};

FontCache& fontCache() {
    static auto* cache = new FontCache;
    return *cache;
}

bool ensureTtf() {
    if (TTF_WasInit()) return true;
    // A failed start is tried again on the next call; only the warning is limited to one.
    if (TTF_Init() == 0) return true;
    static bool warned = false;
    if (!warned) {
        warned = true;
        warn("", "cannot start the font library", TTF_GetError());
    }
    return false;
}

void warnOnce(const std::string& file, const char* why) {
    auto& cache = fontCache();
    // Remembered by the requested name, not by the cache key, so a broken font used at five sizes
    // warns once.
    if (cache.warned.insert(file).second) warn(file, "cannot read font", why ? why : "");
}

TTF_Font* openFont(const std::string& file, int pixelSize, bool bold, int outline) {
    if (file.empty() || !ensureTtf()) return nullptr;
    // The resolved path goes into the key, so two names that lead to the same file share a face.
    const std::string full = fullPathForContent(file);
    if (full.empty()) {
        warnOnce(file, "not found");
        return nullptr;
    }
    // A bold face of 24 pixels with an outline of 2 gets a key such as "/fonts/a.ttf|24|b|2".
    std::string key = full;
    key += '|';
    key += std::to_string(pixelSize);
    key += bold ? "|b|" : "|r|";
    key += std::to_string(outline);
    auto& cache = fontCache();
    if (auto it = cache.fonts.find(key); it != cache.fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(full.c_str(), pixelSize);
    if (!font) {
        warnOnce(file, TTF_GetError());
    } else {
        // Style and outline are settings of the open face itself. Changing them on a shared face
        // would alter other labels, which is why both are part of the key.
        TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    // A face that failed to open is remembered too, so a broken file is tried once.
    cache.fonts.emplace(std::move(key), font);
    return font;
}

// In UTF-8 the later bytes of a character have the form 10xxxxxx: in C3 A9 the second byte passes
// this test and the first does not.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Merges the coverage of a white text run into a white picture (largest alpha wins), so lines
// that overlap by a pixel neither darken nor cut each other.
void mergeCoverage(SDL_Surface* dst, SDL_Surface* run, int x, int y) {
    SDL_Surface* src = run;
    if (run->format->format != SDL_PIXELFORMAT_ARGB8888) {
        src = SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!src) return;
    }
    // The destination must be ARGB8888 and already locked by the caller; only the source is locked
    // here.
    if (SDL_LockSurface(src) == 0) {
        for (int row = 0; row < src->h; ++row) {
            const int dy = y + row;
            // Rounded positions can push a run past the picture's edge, so rows and columns
            // outside it are skipped.
            if (dy < 0 || dy >= dst->h) continue;
            const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + row * src->pitch);
            auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
            for (int col = 0; col < src->w; ++col) {
                const int dx = x + col;
                if (dx < 0 || dx >= dst->w) continue;
                const Uint32 a = s[col] >> 24;
                // Alpha is the top byte. Coverage 0x80 over 0x40 stores 0x80FFFFFF, while 0x30
                // over 0x40 changes nothing.
                if (a > (d[dx] >> 24)) d[dx] = (a << 24) | 0x00FFFFFFu;
            }
        }
        SDL_UnlockSurface(src);
    }
    // Frees only a converted copy; the run itself still belongs to the caller.
    if (src != run) SDL_FreeSurface(src);
}

}  // namespace

Label::Label(std::string_view text, std::string fontFile, float fontSize, bool bold)
    : text_(text), fontFile_(std::move(fontFile)), fontSize_(fontSize), bold_(bold) {
    // Room for typical texts up front, so that later changes seldom allocate.
    lines_.reserve(4);
    scratch_.reserve(64);
    loadFont();
    measure();
}

void Label::setString(std::string_view text) {
    if (text == text_) return;
    // assign() reuses the capacity: the battle changes labels inside its frame.
    text_.assign(text.data(), text.size());
    measure();
    textureDirty_ = true;
}

void Label::fitToWidth(float width) {
    // The content size does not include the scale, so repeated calls do not add up. A text 300
    // wide fitted to 200 gets a scale of 2/3, and a later shorter text goes back to 1.
    const float w = getContentSize().width;
    setScale(w > width && width > 0.0f ? width / w : 1.0f);
}

void Label::setBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    loadFont();
    measure();
    textureDirty_ = true;
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    loadFont();
    measure();
    textureDirty_ = true;
}

void Label::setMaxLineWidth(float width) {
    // Zero means no wrapping, and negative widths count as zero.
    width = std::max(0.0f, width);
    if (width == maxLineWidth_) return;
    maxLineWidth_ = width;
    measure();
    textureDirty_ = true;
}

void Label::setAlignment(TextAlign align) {
    if (align == align_) return;
    align_ = align;
    // Alignment moves lines within the same box, so nothing has to be measured again.
    textureDirty_ = true;
}

void Label::setOutline(Color3B colour, int width) {
    width = std::max(0, width);
    // Stored before the early return, because the colour is applied in draw() and needs neither a
    // new layout nor a new picture.
    outlineColour_ = colour;
    if (width == outlineWidth_) return;
    outlineWidth_ = width;
    loadFont();
    measure();
    textureDirty_ = true;
}

std::string Label::lineText(size_t i) const {
    if (i >= lines_.size()) return {};
    return text_.substr(lines_[i].begin, lines_[i].end - lines_[i].begin);
}

void Label::loadFont() {
    // Faces open at whole pixel sizes of at least 1: 23.5 becomes 24 and 0.2 becomes 1.
    const int px = std::max(1, static_cast<int>(std::lround(fontSize_)));
    font_ = openFont(fontFile_, px, bold_, 0);
    // An outlined face is asked for only once the plain one is open, so a non-null outlineFont_
    // implies a non-null font_. If it cannot be opened, the label is measured and drawn without an
    // outline.
    outlineFont_ = (font_ && outlineWidth_ > 0) ? openFont(fontFile_, px, bold_, outlineWidth_) : nullptr;
}

float Label::measureRange(size_t begin, size_t end) {
    if (end <= begin) return 0.0f;
    // The outlined face's size already includes the outline on both sides.
    auto* font = static_cast<TTF_Font*>(outlineFont_ ? outlineFont_ : font_);
    // The font library needs a terminated string. The whole text already is one; a part of it is
    // copied into scratch_, whose capacity is reused.
    const char* str = nullptr;
    if (begin == 0 && end == text_.size()) {
        str = text_.c_str();
    } else {
        scratch_.assign(text_, begin, end - begin);
        str = scratch_.c_str();
    }
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, str, &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

void Label::wrapLine(size_t begin, size_t end) {
    const float whole = measureRange(begin, end);
    if (maxLineWidth_ <= 0.0f || whole <= maxLineWidth_) {
        // An empty paragraph also lands here with width 0 and still gets a line, so "a\n\nb" takes
        // three.
        lines_.push_back({begin, end, whole});
        return;
    }
    size_t pos = begin;
    while (pos < end) {
        const size_t lineStart = pos;
        size_t lineEnd = pos;
        float lineWidth = 0.0f;
        // Adds one word at a time while the line fits. At 10 points a character and a limit of 50,
        // "aaa bb cccc" gives "aaa", "bb" and "cccc", since "aaa bb" would need 60.
        for (;;) {
            size_t i = lineEnd;
            while (i < end && text_[i] == ' ') ++i;
            while (i < end && text_[i] != ' ') ++i;
            // Measured from the start of the line rather than summed word by word, so the spaces
            // and any kerning between words are counted.
            const float w = measureRange(lineStart, i);
            if (w <= maxLineWidth_) {
                lineEnd = i;
                lineWidth = w;
                if (i >= end) break;
                continue;
            }
            if (lineEnd == lineStart) {
                // A word wider than the line on its own: break it between characters, keeping at
                // least one so the layout always moves on.
                size_t cut = lineStart;
                // Steps over continuation bytes, so a multi-byte character is never split.
                do {
                    ++cut;
                } while (cut < end && isContinuationByte(text_[cut]));
                // The first character is accepted even when it alone exceeds the limit.
                lineWidth = measureRange(lineStart, cut);
                for (;;) {
                    size_t next = cut;
                    do {
                        ++next;
                    } while (next < end && isContinuationByte(text_[next]));
                    if (next > i) break;
                    const float nw = measureRange(lineStart, next);
                    if (nw > maxLineWidth_) break;
                    cut = next;
                    lineWidth = nw;
                }
                lineEnd = cut;
            }
            break;
        }
        lines_.push_back({lineStart, lineEnd, lineWidth});
        // The rest of a broken word opens the next line: with the same limit of 50, "abcdefgh"
        // becomes "abcde" and "fgh".
        pos = lineEnd;
        // The spaces at a wrap are dropped.
        while (pos < end && text_[pos] == ' ') ++pos;
    }
}

void Label::measure() {
    lines_.clear();
    // With a zero size render() makes no texture and draw() shows nothing.
    if (!font_ || text_.empty()) {
        lineHeight_ = 0.0f;
        lineSkip_ = 0.0f;
        setContentSize({0, 0});
        return;
    }
    auto* font = static_cast<TTF_Font*>(font_);
    // The outline adds its width above and below: a height of 30 with an outline of 2 gives 34.
    // The line skip comes from the plain face, so an outline does not spread the lines.
    lineHeight_ = static_cast<float>(TTF_FontHeight(font) + 2 * (outlineFont_ ? outlineWidth_ : 0));
    lineSkip_ = static_cast<float>(TTF_FontLineSkip(font));
    size_t begin = 0;
    // A newline at the very end leaves one more empty line, so "a\n" counts as two.
    for (;;) {
        const size_t nl = text_.find('\n', begin);
        const size_t end = nl == std::string::npos ? text_.size() : nl;
        wrapLine(begin, end);
        if (nl == std::string::npos) break;
        begin = nl + 1;
    }
    float width = 0.0f;
    for (const Line& l : lines_) width = std::max(width, l.width);
    // wrapLine() adds at least one line per call, so the subtraction cannot wrap round. Three
    // lines with a skip of 32 and a height of 34 make 98.
    const float height = static_cast<float>(lines_.size() - 1) * lineSkip_ + lineHeight_;
    // Rounded up because render() uses this size for the picture, and a lost fraction would cut
    // the last pixels.
    setContentSize({std::ceil(width), std::ceil(height)});
}

void Label::render() {
    // Cleared before anything can fail, so a failed attempt is not repeated every frame.
    textureDirty_ = false;
    texture_.reset();
    outlineTexture_.reset();
    const Size size = getContentSize();
    const int w = static_cast<int>(size.width);
    const int h = static_cast<int>(size.height);
    if (!font_ || w <= 0 || h <= 0) return;
    SDL_Surface* fill = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* edge = outlineFont_ ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (!fill) return;
    // Transparent white, so filtering at the glyph edges never pulls in a dark fringe.
    SDL_FillRect(fill, nullptr, 0x00FFFFFFu);
    if (edge) SDL_FillRect(edge, nullptr, 0x00FFFFFFu);
    const SDL_Color white{255, 255, 255, 255};
    // Depends on the face, not on the edge picture, so the fill stays where measure() made room
    // for it even if that picture could not be created.
    const int outline = outlineFont_ ? outlineWidth_ : 0;
    // mergeCoverage() writes the pixels directly, so both pictures stay locked for the whole loop.
    if (SDL_LockSurface(fill) == 0) {
        if (!edge || SDL_LockSurface(edge) == 0) {
            for (size_t i = 0; i < lines_.size(); ++i) {
                const Line& l = lines_[i];
                // Nothing is painted for an empty line, but its index still moves the following
                // lines down.
                if (l.end <= l.begin) continue;
                float x = 0.0f;
                // In a box 200 wide, a line of 120 starts at 40 when centred and at 80 when
                // aligned right.
                if (align_ == TextAlign::Center) x = (size.width - l.width) * 0.5f;
                if (align_ == TextAlign::Right) x = size.width - l.width;
                const int px = static_cast<int>(std::lround(x));
                const int py = static_cast<int>(std::lround(static_cast<float>(i) * lineSkip_));
                scratch_.assign(text_, l.begin, l.end - l.begin);
                if (SDL_Surface* run = TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(font_), scratch_.c_str(), white)) {
                    // The outlined run reaches further left and up by the outline width, so the
                    // fill is shifted by that much to sit in its middle.
                    mergeCoverage(fill, run, px + outline, py + outline);
                    SDL_FreeSurface(run);
                }
                if (edge) {
                    if (SDL_Surface* run =
                            TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(outlineFont_), scratch_.c_str(), white)) {
                        mergeCoverage(edge, run, px, py);
                        SDL_FreeSurface(run);
                    }
                }
            }
            if (edge) SDL_UnlockSurface(edge);
        }
        SDL_UnlockSurface(fill);
    }
    texture_ = makeTextureFromSurface(fill, "label");
    if (edge) outlineTexture_ = makeTextureFromSurface(edge, "label edge");
    // The textures do not take over the surfaces, so both are freed here.
    SDL_FreeSurface(fill);
    if (edge) SDL_FreeSurface(edge);
}

void Label::draw(Renderer& renderer, const Affine& world, float opacity) {
    // A picture made for a renderer that has since gone is made again for this one.
    if (texture_ && !rendererAlive(texture_->generation_)) textureDirty_ = true;
    // Several changes between two frames cost a single repaint.
    if (textureDirty_) render();
    if (!texture_) return;
    const auto alpha = static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f);
    const Rect region{0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
    // The outline goes first, so the fill covers its inner part; both pictures have the same size
    // and share one transform.
    if (outlineTexture_) {
        renderer.drawTexture(outlineTexture_.get(), region, world,
                             {outlineColour_.r, outlineColour_.g, outlineColour_.b, alpha});
    }
    // The node's colour tints only the fill.
    const Color3B c = getColor();
    renderer.drawTexture(texture_.get(), region, world, {c.r, c.g, c.b, alpha});
}

void Label::describe(NodeDump& out) const { out.text = text_; }

}  // namespace eng
