#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Rendered text as white textures, tinted when drawn, kept by (text, font,
// pixel size, bold, wrap width, alignment). Entries not drawn for a while go.
// A font is named (FindFontFiles); no name, or one no file answers to, draws
// with the cache's own regular and bold files.
class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    enum Align : uint8_t { Left, Center, Right };

    TextCache(SDL_Renderer* renderer, std::string regularFont, std::string boldFont);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null when the text is empty or cannot be drawn (the reason is logged once).
    const Entry* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align,
                     const std::string& fontName = {});
    // Called once per drawn frame.
    void EndFrame();
    size_t Size() const { return entries_.size(); }
    static Align ParseAlign(const std::string& align);

private:
    TTF_Font* Font(const std::string& fontName, int pixelSize, bool bold);
    const std::string& FontPath(const std::string& fontName, bool bold);
    const std::string& Shape(TTF_Font* font, const std::string& text);

    SDL_Renderer* renderer_;
    std::string regularFont_, boldFont_;
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts_;
    std::map<std::string, std::string> fontBytes_;  // fonts read their glyphs from these
    std::map<std::string, std::pair<std::string, std::string>> namedFiles_;  // "" when unknown
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;  // reused so a lookup does not allocate
    uint64_t frame_ = 0;
    std::string shaped_;
    bool fontFailed_ = false;
    bool shapingFailed_ = false;
    bool ttfStarted_ = false;
};

}  // namespace engine
