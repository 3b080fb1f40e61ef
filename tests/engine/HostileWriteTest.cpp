// Files the game writes and images it reads, against what a hostile or
// unlucky folder holds: links, devices, FIFOs, missing folders, a full disk,
// and image headers that claim more than any picture the game draws.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/FileWrite.h"
#include "engine/log/Log.h"
#include "engine/render/ImageFile.h"

namespace {

namespace fs = std::filesystem;
using engine::ImageFile;

// Reads the bytes as they are, without newline translation. A file that cannot be opened gives an
// empty string, so a comparison with expected text then fails.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class HostileWrite : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/hilt-write-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    // Looks through subfolders too for a name with ".tmp" in it, the mark of a write that was
    // begun and not tidied up.
    bool NoTemporaryLeft() const {
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.path().filename().string().find(".tmp") != std::string::npos) return false;
        return true;
    }
    fs::path dir;
};

// Paths that may be written and paths that must be left alone run through the same call. The
// checks after the loop look at what a refusal must not have changed, beyond the returned value
// and message.
TEST_F(HostileWrite, OnlyAPlainFileInAnExistingFolderIsWritten) {
    std::ofstream(dir / "old.txt") << "old";
    std::ofstream(dir / "target.txt") << "target";
    fs::create_symlink(dir / "target.txt", dir / "link.txt");
    ::mkfifo((dir / "fifo").c_str(), 0600);
    fs::create_directory(dir / "folder");
    struct Case {
        std::string path;
        bool written;
        const char* says;
    } cases[] = {
        {(dir / "new.txt").string(), true, ""},
        {(dir / "old.txt").string(), true, ""},
        {(dir / "link.txt").string(), false, "is a symbolic link; not replaced"},
        {(dir / "fifo").string(), false, "is not a regular file; not replaced"},
        {(dir / "folder").string(), false, "is a folder"},
        {"/dev/full", false, "is not a regular file; not replaced"},
        {"/dev/null", false, "is not a regular file; not replaced"},
        {(dir / "no" / "such" / "x.txt").string(), false, "no folder"},
        {"/proc/version", false, "cannot write"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(engine::WriteFileReplacing(c.path, "new bytes", error), c.written) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.path << ": " << error;
        if (c.written) {
            EXPECT_EQ(Read(c.path), "new bytes");
        }
    }
    // The link must survive as a link and its target keep its text, so the write neither followed
    // it nor put a new file in its place.
    EXPECT_EQ(Read(dir / "target.txt"), "target");
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    // Missing parent folders are reported and not created.
    EXPECT_FALSE(fs::exists(dir / "no"));
    // Renaming a finished file over /dev/full would, for root, turn the device into a plain file.
    // Its type is therefore checked as well.
    struct stat st {};
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_TRUE(NoTemporaryLeft());
}

// The disk fills in the middle of the write: the old file stays whole and
// no temporary file is left (a file-size limit stands in for the full disk).
TEST_F(HostileWrite, AFullDiskLeavesTheOldFileWholeAndNoTemporary) {
    const fs::path file = dir / "save.json";
    std::ofstream(file) << "the old one";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The size limit would stay with the test process and an ordinary user could not raise it
    // again, so it is set in a child. The child reports by exit code, 0 for the expected failure.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // The write of 100000 bytes passes the 4096 allowed part of the way through. With SIGXFSZ
        // ignored, the system call then fails with an error; by default the signal would end the
        // child before the writer could clean up.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        bool written = engine::WriteFileReplacing(file.string(), std::string(100000, 'x'), error);
        ::_exit(!written && error.find("cannot write") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Read(file), "the old one");
    EXPECT_TRUE(NoTemporaryLeft());
}

// Builds the signature and the first chunk of a PNG: length 13, IHDR, the two sizes and five more
// bytes. The literals that hold zero bytes need an explicit length, or the string would stop at
// the first zero. The four checksum bytes are plain zeros, so the size must be readable without a
// valid checksum.
std::string PngHeader(uint32_t w, uint32_t h) {
    std::string png = "\x89PNG\r\n\x1a\n" + std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores its numbers with the highest byte first, so 8193 becomes 00 00 20 01.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) png += char((v >> shift) & 0xff);
    return png + std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
}

TEST(HostileImage, TheHeaderSizeIsReadAndCappedBeforeDecoding) {
    // GIF and BMP store the lowest byte first, so 300 becomes 2C 01 here.
    auto le16 = [](int v) { return std::string{char(v & 0xff), char(v >> 8)}; };
    auto le32 = [](int32_t v) {
        std::string s;
        // The cast to unsigned keeps the shifts well defined for negative heights: -30 becomes E2
        // FF FF FF.
        for (int i = 0; i < 4; ++i) s += char((uint32_t(v) >> (8 * i)) & 0xff);
        return s;
    };
    // A frame of 300 rows of 200 after a short APP0 segment.
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00", 8) +
                             std::string("\xFF\xC0\x00\x11\x08\x01\x2C\x00\xC8", 9) + std::string(10, '\0');
    // 8192 by 4096 is 33554432 pixels, so it breaks the pixel budget although both sides are
    // within their cap. A negative BMP height means that rows run from the top, so -30 reads as
    // 30. INT32_MIN has no positive counterpart in 32 bits and must be refused, not negated.
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        int w, h;
        const char* says;
    } cases[] = {
        {"png", PngHeader(64, 32), true, 64, 32, ""},
        {"png at the side cap", PngHeader(8192, 16), true, 8192, 16, ""},
        {"png past the side cap", PngHeader(8193, 16), false, 0, 0, "image of 8193x16 pixels"},
        {"png past both", PngHeader(20000, 20000), false, 0, 0, "at most 8192 on a side"},
        {"png past the pixel budget", PngHeader(8192, 4096), false, 0, 0, "16 million pixels"},
        {"png of no pixels", PngHeader(0, 10), false, 0, 0, "image of 0x10"},
        {"png with a 32-bit width", PngHeader(0xFFFFFFFF, 1), false, 0, 0, "image of 4294967295x1"},
        {"gif", "GIF89a" + le16(300) + le16(200), true, 300, 200, ""},
        {"gif past the cap", "GIF89a" + le16(65535) + le16(65535), false, 0, 0, "65535x65535"},
        {"bmp top-down", "BM" + std::string(16, '\0') + le32(40) + le32(-30), true, 40, 30, ""},
        {"bmp at INT_MIN", "BM" + std::string(16, '\0') + le32(40) + le32(INT32_MIN), false, 0, 0,
         "image of"},
        {"jpeg", jpeg, true, 200, 300, ""},
        {"jpeg without a frame", std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00", 8) + std::string(8, '\0'),
         false, 0, 0, "JPEG image without a readable size"},
        {"text", "hello, I am an image", false, 0, 0, "not a PNG, JPEG, GIF or BMP image"},
        {"empty", "", false, 0, 0, "not a PNG"},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        std::string error;
        EXPECT_EQ(ImageFile::HeaderSize(c.bytes, w, h, error), c.ok) << c.name << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.name;
            EXPECT_EQ(h, c.h) << c.name;
        }
    }
}

// Writes a small picture, reads it back, then tries a FIFO and a file whose header claims too
// much. The surface lives in plain memory, so no video driver is started.
TEST_F(HostileWrite, AnImageIsWrittenWholeAndReadBackOnlyFromAPlainFile) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 12, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0xFF336699);
    std::string error;
    ASSERT_TRUE(ImageFile::SavePng(s, (dir / "shot.png").string(), error)) << error;
    EXPECT_FALSE(ImageFile::SavePng(s, "/dev/full", error));
    SDL_FreeSurface(s);
    SDL_Surface* back = ImageFile::Load((dir / "shot.png").string(), error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->w, 24);
    EXPECT_EQ(back->h, 12);
    SDL_FreeSurface(back);
    ::mkfifo((dir / "pipe.png").c_str(), 0600);
    EXPECT_EQ(ImageFile::Load((dir / "pipe.png").string(), error), nullptr);  // returns, does not wait
    EXPECT_EQ(error, "is not a regular file");
    // Zeros follow the header so that the file does not end right after it. The error must name
    // 20000x20000, which shows that the claimed size was the reason and not broken picture data.
    std::ofstream(dir / "huge.png", std::ios::binary) << PngHeader(20000, 20000) << std::string(4096, '\0');
    EXPECT_EQ(ImageFile::Load((dir / "huge.png").string(), error), nullptr);
    EXPECT_NE(error.find("20000x20000"), std::string::npos) << error;
}

}  // namespace
