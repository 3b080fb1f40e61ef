#pragma once
#include <ostream>
#include <streambuf>
#include <string>

namespace app {

// Puts itself between a stream and its buffer for its lifetime: each line
// reaches the terminal as valid UTF-8, whatever bytes a file name or an
// argument brought into it.
class Utf8Output : public std::streambuf {
public:
    explicit Utf8Output(std::ostream& stream);
    ~Utf8Output() override;
    Utf8Output(const Utf8Output&) = delete;
    Utf8Output& operator=(const Utf8Output&) = delete;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    void Flush(bool all);

    std::ostream& stream_;
    std::streambuf* target_;
    std::string line_;
};

}  // namespace app
