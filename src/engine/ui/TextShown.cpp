/*
 * Works out the string a text element displays, translated if it asks for that and the world has a
 * locale, and then the alignment that suits that string.
 */
#include "engine/ui/TextShown.h"

#include "engine/locale/Bidi.h"
#include "engine/locale/Locale.h"
#include "engine/ui/Text.h"

namespace engine {

const std::string& ShownText(const World& world, const Text& text) {
    if (!text.translate) return text.text;
    const Locale* locale = Locale::Find(world);
    return locale ? locale->Display(text.text) : text.text;
}

const std::string& ShownAlign(const Text& text, const std::string& shown) {
    // Static because the function returns a reference to it.
    static const std::string kRight = "right";
    if (text.align == "left" && HasRightToLeft(shown)) return kRight;
    return text.align;
}

}  // namespace engine
