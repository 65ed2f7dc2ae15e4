// Windows metafiles load as pictures of their own size through gdi32.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/win32/metafile_pictures.h"
#include "show/show_control.h"
#include "testkit/temp_folder.h"
#include "testkit/test_show_host.h"

namespace imagesaver {
namespace {

// Written in binary mode, so the metafile bytes reach the file unchanged.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A 2.54 cm x 1.27 cm metafile painted red all over: 96 x 48 pixels at 96 dots per inch.
HENHMETAFILE RedMetafile()
{
    // CreateEnhMetaFile takes its frame in hundredths of a millimetre: 2540 by 1270 is 2.54 cm by
    // 1.27 cm.
    const RECT frame{0, 0, 2540, 1270};
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // The fill reaches well beyond the frame, so every pixel inside it is red.
    const RECT everything{-5000, -5000, 5000, 5000};
    FillRect(dc, &everything, red);
    DeleteObject(red);
    return CloseEnhMetaFile(dc);
}

std::vector<uint8_t> EnhancedBytes(HENHMETAFILE emf)
{
    // The first call only asks for the size, and the second fills a buffer of that size.
    std::vector<uint8_t> bytes(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, static_cast<UINT>(bytes.size()), bytes.data());
    return bytes;
}

// The same picture as a placeable Windows metafile, 96 units to the inch.
std::vector<uint8_t> PlaceableBytes(HENHMETAFILE emf)
{
    // The screen DC is the reference device the enhanced records are converted against.
    HDC screen = GetDC(nullptr);
    std::vector<uint8_t> records(GetWinMetaFileBits(emf, 0, nullptr, MM_ANISOTROPIC, screen));
    GetWinMetaFileBits(emf, static_cast<UINT>(records.size()), records.data(), MM_ANISOTROPIC, screen);
    ReleaseDC(nullptr, screen);
    // The placeable header's bounds are 0, 0, 96, 48 at 96 units an inch. Its checksum is the XOR
    // of these ten words and follows them.
    const uint16_t words[10] = {0xCDD7, 0x9AC6, 0, 0, 0, 96, 48, 96, 0, 0};
    uint16_t checksum = 0;
    for (uint16_t w : words) checksum ^= w;
    std::vector<uint8_t> bytes;
    // Each word is written low byte first.
    for (uint16_t w : words) bytes.insert(bytes.end(), {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8)});
    bytes.insert(bytes.end(), {static_cast<uint8_t>(checksum), static_cast<uint8_t>(checksum >> 8)});
    bytes.insert(bytes.end(), records.begin(), records.end());
    return bytes;
}

TEST(MetafilePictures, LoadAtTheirOwnSize)
{
    imagesaver::testing::TempFolder folder;
    HENHMETAFILE emf = RedMetafile();
    ASSERT_NE(emf, nullptr);
    WriteFile(folder.Path() + "red.emf", EnhancedBytes(emf));
    WriteFile(folder.Path() + "red.wmf", PlaceableBytes(emf));
    DeleteEnhMetaFile(emf);

    testkit::TestShowHost host;
    win32::MetafilePictures metafiles;
    // The metafile loader is handed to the show, so metafiles load through gdi32.
    ShowControl show({host.parent, host.main, host.clock, host.pump, nullptr, &metafiles});
    show.SetAutoSize(false);
    show.ComposeOnLoad = false;
    // The file loaded is chosen by the name's first letter; the name itself only labels failures.
    for (const char* name : {"red.emf", "RED.WMF"}) {
        // Clearing first means a failed load cannot pass on the last picture's size.
        show.Picture().Assign(nullptr);
        show.LoadImageFile(folder.Path() + (name[0] == 'r' ? "red.emf" : "red.wmf"));
        ASSERT_TRUE(show.Picture().HasGraphic()) << name;
        EXPECT_EQ(show.Picture().Width(), 96) << name;
        EXPECT_EQ(show.Picture().Height(), 48) << name;
        // Bgr lists blue first, so {0, 0, 255} is red, sampled at the centre of the 96 x 48
        // picture.
        EXPECT_EQ(show.Picture().Graphic()->Pixel(48, 24), (Bgr{0, 0, 255})) << name;
    }

    // Nothing clears the picture here, so a width of 96 shows the earlier metafile survived the
    // failed load.
    show.LoadImageFile(folder.Write("broken.emf", "not a metafile"));  // fails; the picture stays
    EXPECT_EQ(show.Picture().Width(), 96);
}

}  // namespace
}  // namespace imagesaver
