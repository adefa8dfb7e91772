// Opening packages: one open at a time for each owner, counted out again when released, and two
// owners (two engines in one process) never see each other's packages.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/assets/AssetPackage.h"
#include "platform/assets/PackageWriter.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

std::shared_ptr<AssetPackage> Open(const std::filesystem::path& file, std::shared_ptr<OpenPackages> owner,
                                   std::string& error) {
    auto request = PackageOpenRequest::Start(file, std::move(owner));
    while (!request->Poll()) {
    }
    error = request->error();
    return request->package();
}

TEST(AssetPackageTest, OnePackageOpenAtATimeForEachOwner) {
    auto folder = MakeTempFolder("rr-packages");
    PackageWriter writer;
    std::string error;
    auto bytes = writer.Build(error);
    ASSERT_EQ(error, "");
    std::ofstream(folder / "a", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    auto first = std::make_shared<OpenPackages>();
    auto second = std::make_shared<OpenPackages>();
    auto a = Open(folder / "a", first, error);
    ASSERT_NE(a, nullptr) << error;
    EXPECT_EQ(Open(folder / "a", first, error), nullptr);
    EXPECT_NE(error.find("still open"), std::string::npos) << error;
    auto b = Open(folder / "a", second, error);
    EXPECT_NE(b, nullptr) << "another owner's open package does not count: " << error;
    EXPECT_EQ(first->count, 1);
    EXPECT_EQ(second->count, 1);

    a->Release();
    a->Release();
    EXPECT_EQ(first->count, 0) << "counted out once, however often released";
    EXPECT_NE(Open(folder / "a", first, error), nullptr) << error;
    first.reset();
    b.reset();  // released after its owner's other handle went: still counted out safely
    EXPECT_EQ(second->count, 0);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace rr::test
