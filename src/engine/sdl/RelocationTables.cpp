/*
 * On Linux other than Android, gives back memory held by the relocation tables of loaded
 * libraries. dl_iterate_phdr hands each loaded object to ReleaseObject, which reads the table
 * ranges from the file's section headers, keeps those in read-only segments and drops their whole
 * pages with madvise. On other platforms the function does nothing and returns 0.
 */
#include "engine/sdl/RelocationTables.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>
#endif

namespace engine {

#if defined(__linux__) && !defined(__ANDROID__)
namespace {

struct Range {
    uintptr_t begin = 0, end = 0;  // relative to the library's load address
};

// The sections the loader relocates from, read off the file's section headers.
std::vector<Range> RelocationSections(const char* path) {
    std::vector<Range> ranges;
    std::ifstream file(path, std::ios::binary);
    ElfW(Ehdr) header{};
    if (!file.read(reinterpret_cast<char*>(&header), sizeof header)) return ranges;
    // The section headers are read below as one packed array, so an entry size other than this
    // build's is refused. An unreadable file likewise yields no ranges, and the object is left
    // alone.
    if (std::string_view(reinterpret_cast<const char*>(header.e_ident), SELFMAG) != ELFMAG ||
        header.e_shentsize != sizeof(ElfW(Shdr)) || header.e_shnum == 0)
        return ranges;
    std::vector<ElfW(Shdr)> sections(header.e_shnum);
    file.seekg(static_cast<std::streamoff>(header.e_shoff));
    if (!file.read(reinterpret_cast<char*>(sections.data()),
                   static_cast<std::streamsize>(sections.size() * sizeof(ElfW(Shdr)))))
        return ranges;
    for (const ElfW(Shdr) & s : sections) {
        const bool table = s.sh_type == SHT_RELA || s.sh_type == SHT_REL || s.sh_type == SHT_RELR;
        // Only sections with SHF_ALLOC are mapped into memory; for others the address means
        // nothing.
        if (table && (s.sh_flags & SHF_ALLOC) && s.sh_size > 0)
            ranges.push_back({s.sh_addr, s.sh_addr + s.sh_size});
    }
    return ranges;
}

// With text relocations the loader patches segments marked read-only, and dropping such pages
// would lose its changes.
bool HasTextRelocations(const dl_phdr_info& info) {
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        if (info.dlpi_phdr[i].p_type != PT_DYNAMIC) continue;
        for (auto* d = reinterpret_cast<const ElfW(Dyn)*>(info.dlpi_addr + info.dlpi_phdr[i].p_vaddr);
             d->d_tag != DT_NULL; ++d) {
            if (d->d_tag == DT_TEXTREL || (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_TEXTREL))) return true;
        }
    }
    return false;
}

// Only inside a segment that was never writable: nothing there can differ from the file.
bool InReadOnlySegment(const dl_phdr_info& info, const Range& r) {
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        const ElfW(Phdr)& p = info.dlpi_phdr[i];
        if (p.p_type == PT_LOAD && r.begin >= p.p_vaddr && r.end <= p.p_vaddr + p.p_filesz)
            return (p.p_flags & PF_W) == 0;
    }
    return false;
}

int ReleaseObject(dl_phdr_info* info, size_t, void* total) {
    // The program itself and the kernel's vDSO have no path; their tables are small anyway.
    if (!info->dlpi_name || info->dlpi_name[0] != '/' || HasTextRelocations(*info)) return 0;
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    for (const Range& r : RelocationSections(info->dlpi_name)) {
        if (!InReadOnlySegment(*info, r)) continue;
        // Begin rounds up and end rounds down, so neighbouring data on shared pages is not
        // touched. With 4096-byte pages, a table from 0x1234 to 0x5678 gives 0x2000 to 0x5000, or
        // 12288 bytes; one that fills no whole page is skipped.
        const uintptr_t begin = (info->dlpi_addr + r.begin + page - 1) & ~(page - 1);
        const uintptr_t end = (info->dlpi_addr + r.end) & ~(page - 1);
        // These pages are unchanged from the file, so a later access simply reads them in again.
        // The total counts address space dropped, whether or not the pages were resident.
        if (end > begin && madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED) == 0)
            *static_cast<size_t*>(total) += end - begin;
    }
    // Any other value would end the iteration before the remaining libraries.
    return 0;
}

}  // namespace

size_t ReleaseRelocationTables() {
    size_t total = 0;
    dl_iterate_phdr(ReleaseObject, &total);
    return total;
}
#else
size_t ReleaseRelocationTables() {
    return 0;
}
#endif

}  // namespace engine
