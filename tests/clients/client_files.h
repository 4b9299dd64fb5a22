#pragma once
// A data directory of its own for each test, and client files made to order.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "clients/client_record.h"

namespace lodex::test {

// A fresh directory, removed with everything in it at the end of the test.
struct DataDir {
    DataDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lodex-clients-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "no temporary directory";
        path = tmpl + "/";
    }
    ~DataDir() { std::filesystem::remove_all(path); }
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;

    std::string clientFile() const { return path + "LODEX.DTA"; }

    std::string path;  // with its trailing "/"
};

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A record whose every byte tells which client it is.
inline ClientRecord sample(int n, const std::string& name) {
    ClientRecord r;
    for (std::size_t i = 0; i < r.bytes.size(); ++i)
        r.bytes[i] = static_cast<std::uint8_t>(static_cast<std::size_t>(n * 31) + i);
    set(r, client::CLIENT_NAME, name);
    set(r, client::PROPERTY, "Property " + std::to_string(n));
    return r;
}

inline std::string bytesOf(const ClientRecord& r) {
    return std::string(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size());
}

// A client file of records named A, B, C ...; returns its bytes.
inline std::string makeClientFile(const DataDir& d, int count) {
    std::string bytes;
    for (int n = 1; n <= count; ++n) bytes += bytesOf(sample(n, std::string(1, char('A' + n - 1))));
    writeBytes(d.clientFile(), bytes);
    return bytes;
}

}  // namespace lodex::test
