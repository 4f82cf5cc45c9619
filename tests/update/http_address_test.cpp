#include "update/http_address.h"

#include <gtest/gtest.h>

namespace quorella {
namespace {

struct AddressCase {
  std::string address;
  HttpAddress expected;
};

void ExpectSame(const HttpAddress& actual, const HttpAddress& expected, const std::string& what) {
  EXPECT_EQ(actual.scheme, expected.scheme) << what;
  EXPECT_EQ(actual.user, expected.user) << what;
  EXPECT_EQ(actual.password, expected.password) << what;
  EXPECT_EQ(actual.host, expected.host) << what;
  EXPECT_EQ(actual.port, expected.port) << what;
  EXPECT_EQ(actual.path, expected.path) << what;
}

TEST(HttpAddress, PartsAndDefaults) {
  const std::vector<AddressCase> cases = {
      {"http://www.tamsel.example/upgrades.txt",
       {"http", "", "", "www.tamsel.example", "", "/upgrades.txt"}},
      {"www.tamsel.example", {"http", "", "", "www.tamsel.example", "", ""}},
      {"HTTP://Host:8080", {"HTTP", "", "", "Host", "8080", ""}},
      {"http://user:secret@host:81/p/q?x=1&y=2",
       {"http", "user", "secret", "host", "81", "/p/q?x=1&y=2"}},
      {"http://me@host/", {"http", "me", "", "host", "", "/"}},
      {"http://a@b:c@host:82/x", {"http", "a@b", "c", "host", "82", "/x"}},
      {"http://host:/x", {"http", "", "", "host", "", "/x"}},
      {"/only/a/path?x=http://y", {"http", "", "", "", "", "/only/a/path?x=http://y"}},
      {"host/a?next=http://elsewhere/", {"http", "", "", "host", "", "/a?next=http://elsewhere/"}},
      {"ftp://files.example/pub", {"ftp", "", "", "files.example", "", "/pub"}},
      {"", {"http", "", "", "", "", ""}},
  };
  for (const auto& c : cases) ExpectSame(ParseHttpAddress(c.address), c.expected, c.address);
}

TEST(HttpAddress, LocationsThatAreFollowed) {
  const std::vector<AddressCase> cases = {
      {"/new/upgrades.txt", {"http", "", "", "", "", "/new/upgrades.txt"}},
      {"//elsewhere/x", {"http", "", "", "", "", "//elsewhere/x"}},
      {"http://other:8081/a?b", {"http", "", "", "other", "8081", "/a?b"}},
      {"HTTP://Other", {"HTTP", "", "", "Other", "", ""}},
  };
  for (const auto& c : cases) {
    const auto target = FollowableLocation(c.address);
    ASSERT_TRUE(target.has_value()) << c.address;
    ExpectSame(*target, c.expected, c.address);
  }
}

TEST(HttpAddress, LocationsThatAreNotFollowed) {
  for (const char* value :
       {"https://secure.example/x", "ftp://files.example/", "new/upgrades.txt", "upgrades.txt",
        "http:///no-host", "http://", "", "mailto:someone@example.org"})
    EXPECT_FALSE(FollowableLocation(value).has_value()) << value;
}

TEST(HttpAddress, OnlyHttpIsSpoken) {
  EXPECT_TRUE(IsHttpScheme("http"));
  EXPECT_TRUE(IsHttpScheme("HtTp"));
  EXPECT_FALSE(IsHttpScheme("https"));
  EXPECT_FALSE(IsHttpScheme(""));
}

}  // namespace
}  // namespace quorella
