/*
 * Takes the place of a stream's buffer, collects the written text in line_ and passes finished
 * lines through ValidUtf8 to the buffer it replaced. An explicit flush and the destructor also
 * send an unfinished line.
 */
#include "app/Utf8Output.h"

#include "engine/log/Log.h"

namespace app {

// rdbuf(this) returns the previous buffer, which the destructor puts back, so the stream has to
// outlive this object.
Utf8Output::Utf8Output(std::ostream& stream) : stream_(stream), target_(stream.rdbuf(this)) {}

Utf8Output::~Utf8Output() {
    Flush(true);
    target_->pubsync();
    stream_.rdbuf(target_);
}

Utf8Output::int_type Utf8Output::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    line_ += traits_type::to_char_type(c);
    if (c == '\n') Flush(false);
    return c;
}

std::streamsize Utf8Output::xsputn(const char* s, std::streamsize n) {
    line_.append(s, size_t(n));
    // Given "ab\ncd", this sends "ab\n" and keeps "cd" waiting.
    Flush(false);
    return n;
}

int Utf8Output::sync() {
    Flush(true);
    return target_->pubsync();
}

void Utf8Output::Flush(bool all) {
    // Whole lines only, unless asked: a character is never cut in two.
    size_t end = all ? line_.size() : line_.rfind('\n');
    if (end == std::string::npos || line_.empty()) return;
    if (!all) ++end;
    const std::string out = engine::Log::ValidUtf8(std::string_view(line_).substr(0, end));
    target_->sputn(out.data(), std::streamsize(out.size()));
    line_.erase(0, end);
}

}  // namespace app
