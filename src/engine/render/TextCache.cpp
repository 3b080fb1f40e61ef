/*
 * Turns strings into white textures and keeps them, so a text drawn again in the same style costs
 * a lookup. Get builds a key from the text and its style; on a miss it takes a font from Font,
 * lets Shape set the direction, renders, and stores the result even when it failed. Open fonts and
 * the bytes of their files are held until the cache is destroyed. The owner calls EndFrame once a
 * frame, which advances the clock by which unused texts are dropped.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/data/FileRead.h"
#include "engine/locale/Bidi.h"
#include "engine/log/Log.h"
#include "engine/render/FontFiles.h"

namespace engine {

namespace {
constexpr uint64_t kKeepFrames = 120;
// Not a hard limit: texts drawn in the current frame are kept even when there are more of them
// than this.
constexpr size_t kMaxEntries = 512;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string regularFont, std::string boldFont)
    : renderer_(renderer), regularFont_(std::move(regularFont)), boldFont_(std::move(boldFont)) {
    // Counted by SDL_ttf, so every cache may start and stop it.
    if (TTF_Init() != 0)
        Log::Error("text: cannot start SDL_ttf (", TTF_GetError(), ")");
    else
        ttfStarted_ = true;
}

TextCache::~TextCache() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    // Fonts must be closed before TTF_Quit, and while fontBytes_ still holds the memory they read
    // from.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

// Anything but "left" or "right", the empty string included, is centred.
TextCache::Align TextCache::ParseAlign(const std::string& align) {
    if (align == "left") return Left;
    if (align == "right") return Right;
    return Center;
}

const std::string& TextCache::FontPath(const std::string& fontName, bool bold) {
    if (!fontName.empty()) {
        auto it = namedFiles_.find(fontName);
        if (it == namedFiles_.end()) {
            FontFiles files;
            if (!FindFontFiles(fontName, files))
                Log::Warn("text: no font named '", fontName,
                          "' (content/fonts or the DejaVu families); using ", kDefaultFontName);
            // A failed search is stored too, so the warning comes once per name. An empty path
            // falls through to the cache's own font of the same weight.
            it = namedFiles_.emplace(fontName, std::make_pair(files.regular, files.bold)).first;
        }
        const std::string& path = bold ? it->second.second : it->second.first;
        if (!path.empty()) return path;
    }
    return bold ? boldFont_ : regularFont_;
}

TTF_Font* TextCache::Font(const std::string& fontName, int pixelSize, bool bold) {
    const std::string& path = FontPath(fontName, bold);
    auto key = std::make_tuple(path, pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    std::string why;
    TTF_Font* font = nullptr;
    // The file is read once per path and shared by its sizes. SDL_RWFromConstMem does not copy, so
    // these bytes must stay in place as long as a font made from them is open.
    auto bytes = fontBytes_.find(path);
    if (bytes == fontBytes_.end()) {
        std::string read;
        if (ReadRegularFile(path, FileCaps::kFont, read, why))
            bytes = fontBytes_.emplace(path, std::move(read)).first;
    }
    if (bytes != fontBytes_.end()) {
        font = TTF_OpenFontRW(
            SDL_RWFromConstMem(bytes->second.data(), static_cast<int>(bytes->second.size())), 1, pixelSize);
        if (!font) why = TTF_GetError();
    }
    // Only the first failure is logged, whichever font it was.
    if (!font && !fontFailed_) {
        fontFailed_ = true;
        Log::Error("text: cannot open font ", path, " (", why, "); texts will not show");
    }
    // A null font is stored as well, so a broken file is not opened again for each new text.
    fonts_[key] = font;
    return font;
}

// Each text is shaped in its own direction and script, so an Arabic line
// joins its letters and runs right to left while a key's name beside it does not.
const std::string& TextCache::Shape(TTF_Font* font, const std::string& text) {
    // The font object is shared between texts, so left-to-right must be set again after a
    // right-to-left text. The result refers to text or to shaped_, which the next right-to-left
    // call overwrites.
    const bool rtl = HasRightToLeft(text);
    const bool set = TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR) == 0 &&
                     TTF_SetFontScriptName(font, rtl ? "Arab" : "Latn") == 0;
    if (!set && rtl && !shapingFailed_) {
        shapingFailed_ = true;
        Log::Error("text: this SDL_ttf cannot shape right-to-left text (", TTF_GetError(),
                   "); such texts will show unjoined");
    }
    if (!rtl) return text;
    shaped_ = RightToLeftRuns(text);
    return shaped_;
}

const TextCache::Entry* TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                       Align align, const std::string& fontName) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Clamped before the key is built, so sizes above 512 share one entry.
    pixelSize = std::min(pixelSize, 512);
    // "OK" in bold at size 24 with wrap width 200 becomes OK, the separator, 24b200, the alignment
    // digit and the font name. Colour is not part of it, as the text is rendered white.
    key_.assign(text);
    key_ += '\x1f';
    key_ += std::to_string(pixelSize);
    key_ += bold ? 'b' : 'r';
    key_ += std::to_string(wrapWidth);
    key_ += static_cast<char>('0' + align);
    key_ += fontName;
    auto it = entries_.find(key_);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        // An entry without a texture is a remembered failure; asking for it keeps it alive, so it
        // is not rendered again every frame.
        return it->second.texture ? &it->second : nullptr;
    }
    Entry e;
    e.lastUsed = frame_;
    if (TTF_Font* font = Font(fontName, pixelSize, bold)) {
        TTF_SetFontWrappedAlign(font, align == Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_CENTER);
        const std::string& shaped = Shape(font, text);
        // A wrap width of 0 breaks lines only at newlines.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, shaped.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(std::max(0, wrapWidth)));
        if (s) {
            e.texture = SDL_CreateTextureFromSurface(renderer_, s);
            e.w = s->w;
            e.h = s->h;
            SDL_FreeSurface(s);
            if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        }
    }
    if (entries_.size() >= kMaxEntries) {
        // Full of texts that changed every frame: drop what was not drawn this frame.
        for (auto i = entries_.begin(); i != entries_.end();) {
            // Entries used this frame may still be in a caller's hands, so their textures must
            // survive.
            if (i->second.lastUsed != frame_) {
                if (i->second.texture) SDL_DestroyTexture(i->second.texture);
                i = entries_.erase(i);
            } else {
                ++i;
            }
        }
    }
    auto [pos, inserted] = entries_.emplace(key_, e);
    return pos->second.texture ? &pos->second : nullptr;
}

void TextCache::EndFrame() {
    ++frame_;
    // A text last drawn at frame 100 is 80 frames old at the sweep of 180 and stays; at 240 it is
    // 140 old and goes.
    if (frame_ % 60 != 0) return;
    for (auto i = entries_.begin(); i != entries_.end();) {
        if (frame_ - i->second.lastUsed > kKeepFrames) {
            if (i->second.texture) SDL_DestroyTexture(i->second.texture);
            i = entries_.erase(i);
        } else {
            ++i;
        }
    }
}

}  // namespace engine
