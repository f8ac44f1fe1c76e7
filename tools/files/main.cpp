// blockpath-files decode FILE   prints the deciphered JSON of a record file
// blockpath-files encode FILE   reads JSON on stdin and writes it as a record file
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/Files.h"
#include "foundation/JsonRecord.h"
#include "foundation/RecordStorage.h"

namespace {

int Usage() {
    std::cerr << "usage: blockpath-files decode FILE | encode FILE < JSON\n";
    return 2;
}

int Decode(const std::string& file) {
    const auto bytes = engine::Files::Read(file);
    if (!bytes) {
        std::cerr << "cannot read " << file << "\n";
        return 1;
    }
    const auto json = RecordStorage::DecodeFile(RecordCipher(), *bytes);
    if (!json) {
        std::cerr << file << " is not a record file of this game (cannot be deciphered)\n";
        return 1;
    }
    std::cout << *json << "\n";
    return 0;
}

int Encode(const std::string& file) {
    const std::string input(std::istreambuf_iterator<char>(std::cin), {});
    // Rewritten compactly, as the game writes, after checking that it is JSON at all.
    std::string problem;
    const auto json = engine::ParseJson<nlohmann::ordered_json>(input, &problem);
    if (json.is_discarded()) {
        std::cerr << "stdin is not valid JSON: " << problem << "\n";
        return 1;
    }
    const auto bytes = RecordStorage::EncodeFile(RecordCipher(), JsonRecord::ToText(json));
    if (!bytes || !engine::Files::WriteAtomic(file, *bytes)) {
        std::cerr << "cannot write " << file << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const std::string_view command = argv[1];
    if (command == "decode") return Decode(argv[2]);
    if (command == "encode") return Encode(argv[2]);
    return Usage();
}
