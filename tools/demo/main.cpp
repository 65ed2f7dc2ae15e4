// imagesaver-demo-pictures OUTDIR
// Writes the demo saver's sample pictures (JPEG, GIF and BMP) into OUTDIR.
#include "catalogue.h"
#include "font_lookup.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace {

// Truncates any existing file. The stream state is checked after close, so both write and flush
// failures surface as an exception.
void writeFile(const std::filesystem::path& path, const demo::Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::optional<demo::Font> loadTitleFont()
{
    const auto path = demo::findTitleFont();
    // A missing font path and a font that fails to open are treated alike: both give an empty
    // optional and one warning.
    std::optional<demo::Font> font = path ? demo::Font::open(*path) : std::nullopt;
    if (!font) {
        std::cerr << "imagesaver-demo-pictures: no usable font found, pictures get no titles\n";
    }
    return font;
}

}  // namespace

int main(int argc, char** argv)
{
    // A wrong argument count exits with 2, while errors while rendering or writing exit with 1.
    if (argc != 2) {
        std::cerr << "usage: imagesaver-demo-pictures OUTDIR\n";
        return 2;
    }
    try {
        const std::filesystem::path outDir(argv[1]);
        std::filesystem::create_directories(outDir);
        const std::optional<demo::Font> font = loadTitleFont();
        for (const demo::PictureRecipe& recipe : demo::demoPictures()) {
            const std::filesystem::path path = outDir / recipe.fileName;
            // Each picture is written as soon as it is rendered, so a failure stops the run but
            // leaves the files already written in place.
            writeFile(path, demo::renderPicture(recipe, font ? &*font : nullptr));
            std::cout << path.string() << " (" << demo::detailLine(recipe) << ")\n";
        }
    } catch (const std::exception& error) {
        std::cerr << "imagesaver-demo-pictures: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
