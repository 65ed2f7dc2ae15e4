/*
 * Reads a shared library file into memory and lists the names it exports. On Windows it follows
 * the PE headers to the export directory, turning each address relative to the loaded image into a
 * file offset through the section table. Elsewhere it scans every dynamic symbol section of a
 * 64-bit ELF file. All reads go through FileBytes, which bounds-checks each offset, so a malformed
 * header or table stops the walk instead of reading past the bytes. ExportedNames sorts whatever
 * Exports returns.
 */
#include "exported_names.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#else
#include <elf.h>
#endif

namespace imagesaver::testing {
namespace {

// This is what the offset lambda returns when no section holds an address. Being the largest
// size_t, any Read at it fails.
constexpr size_t kNowhere = static_cast<size_t>(-1);

// A file's bytes, read at offsets that may lie outside it.
class FileBytes {
public:
    explicit FileBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), {});
    }

    // False, leaving `value` alone, when it does not lie wholly inside.
    template <typename T>
    bool Read(size_t offset, T& value) const
    {
        // Checking offset > size first keeps size - offset from wrapping. For example, with 100
        // bytes, offset 98 and a 4-byte T, 4 > 2 gives false.
        if (offset > bytes_.size() || sizeof(T) > bytes_.size() - offset) return false;
        std::memcpy(&value, bytes_.data() + offset, sizeof(T));
        return true;
    }

    // The zero-terminated text at `offset`, cut at the end of the file.
    std::string Text(size_t offset) const
    {
        if (offset >= bytes_.size()) return {};
        // strnlen stops at the end of the file when no zero byte follows.
        return std::string(bytes_.data() + offset, strnlen(bytes_.data() + offset, bytes_.size() - offset));
    }

private:
    std::string bytes_;
};

#ifdef _WIN32

std::vector<std::string> Exports(const FileBytes& file)
{
    IMAGE_DOS_HEADER dos;
    IMAGE_NT_HEADERS64 nt;
    if (!file.Read(0, dos) || dos.e_magic != IMAGE_DOS_SIGNATURE || !file.Read(dos.e_lfanew, nt) ||
        nt.Signature != IMAGE_NT_SIGNATURE)
        return {};
    // The section table follows the optional header, whose size is taken from the file header
    // rather than from sizeof.
    const size_t sections =
        dos.e_lfanew + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) + nt.FileHeader.SizeOfOptionalHeader;
    // The file offset of an address relative to the loaded image.
    const auto offset = [&](DWORD address) {
        IMAGE_SECTION_HEADER section;
        for (size_t i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
            // A section header outside the file ends the search, giving kNowhere.
            if (!file.Read(sections + i * sizeof(section), section)) break;
            // The subtraction comes only after the lower bound holds, so it cannot wrap. For
            // example, VirtualAddress 0x2000, PointerToRawData 0x600 and address 0x2010 give file
            // offset 0x610.
            if (address >= section.VirtualAddress && address - section.VirtualAddress < section.SizeOfRawData)
                return size_t{section.PointerToRawData} + (address - section.VirtualAddress);
        }
        return kNowhere;
    };
    const IMAGE_DATA_DIRECTORY& directory = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    IMAGE_EXPORT_DIRECTORY exports;
    // An export directory that no section covers maps to kNowhere, so the Read fails and the list
    // is empty.
    if (directory.Size == 0 || !file.Read(offset(directory.VirtualAddress), exports)) return {};
    const size_t nameTable = offset(exports.AddressOfNames);
    if (nameTable == kNowhere) return {};
    std::vector<std::string> names;
    for (size_t i = 0; i < exports.NumberOfNames; ++i) {
        DWORD name;
        if (!file.Read(nameTable + i * sizeof(name), name)) return {};
        // An unmapped name becomes "" rather than being skipped, so the list keeps one entry per
        // named export.
        names.push_back(offset(name) == kNowhere ? "" : file.Text(offset(name)));
    }
    // Exports reachable only by ordinal are summed into one "(N without a name)" entry.
    if (exports.NumberOfFunctions > exports.NumberOfNames)
        names.push_back("(" + std::to_string(exports.NumberOfFunctions - exports.NumberOfNames) + " without a name)");
    return names;
}

#else

std::vector<std::string> Exports(const FileBytes& file)
{
    Elf64_Ehdr header;
    if (!file.Read(0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64)
        return {};
    // Section header i lies e_shoff + i * e_shentsize bytes into the file.
    const auto sectionAt = [&](size_t index) { return header.e_shoff + index * header.e_shentsize; };
    std::vector<std::string> names;
    for (size_t i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr symbols, strings;
        if (!file.Read(sectionAt(i), symbols)) return {};
        // Only dynamic symbol tables count, and only those whose entries are at least as large as
        // Elf64_Sym.
        if (symbols.sh_type != SHT_DYNSYM || symbols.sh_entsize < sizeof(Elf64_Sym)) continue;
        // sh_link holds the index of the section that holds the symbols' names.
        if (!file.Read(sectionAt(symbols.sh_link), strings)) return {};
        for (size_t at = 0; at + symbols.sh_entsize <= symbols.sh_size; at += symbols.sh_entsize) {
            Elf64_Sym symbol;
            if (!file.Read(symbols.sh_offset + at, symbol)) return {};
            const int binding = ELF64_ST_BIND(symbol.st_info);
            // Only symbols that are defined in a section and are global or weak are listed;
            // imports and local symbols are skipped.
            if (symbol.st_shndx != SHN_UNDEF && (binding == STB_GLOBAL || binding == STB_WEAK))
                names.push_back(file.Text(strings.sh_offset + symbol.st_name));
        }
    }
    return names;
}

#endif

}  // namespace

std::vector<std::string> ExportedNames(const std::string& path)
{
    // The FileBytes temporary lives until Exports returns, so every read is made from the whole
    // file.
    std::vector<std::string> names = Exports(FileBytes(path));
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace imagesaver::testing
