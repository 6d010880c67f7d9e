#include "source/HashList.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kestrel {
namespace {

// The prefix and the number. Appended: GCC 12 warns (-Wrestrict) about
// operator+ on a literal and a temporary at -O2, for no reason.
std::string Numbered(std::string prefix, int n) { return prefix += std::to_string(n); }

std::unique_ptr<THashList> MakeList(uint32_t size) { return std::make_unique<THashList>(size); }

// Distinct addresses to store as data.
int slots[1000];

std::vector<std::string> Keys(THashList& list) {
  std::vector<std::string> keys;
  list.ForEach(&keys, [](void* arg, const std::string& key, void*&) {
    static_cast<std::vector<std::string>*>(arg)->push_back(key);
    return true;
  });
  return keys;
}

TEST(HashListTest, FindIgnoresAsciiCase) {
  auto list = MakeList(100);
  list->Add("Dim", &slots[0]);
  list->Add("x_1", &slots[1]);
  EXPECT_EQ(list->Find("Dim"), &slots[0]);
  EXPECT_EQ(list->Find("DIM"), &slots[0]);
  EXPECT_EQ(list->Find("dim"), &slots[0]);
  EXPECT_EQ(list->Find("X_1"), &slots[1]);
  EXPECT_EQ(list->Find("Di"), nullptr);
  EXPECT_EQ(list->Find("Dimm"), nullptr);
  EXPECT_EQ(list->Find(""), nullptr);
  EXPECT_EQ(list->Count(), 2u);
  // The key keeps the case it was added with.
  EXPECT_EQ((*list->FindLink("DIM"))->Key, "Dim");
}

TEST(HashListTest, DuplicateAddRaisesAndChangesNothing) {
  auto list = MakeList(100);
  list->Add("Dim", &slots[0]);
  try {
    list->Add("dIM", &slots[1]);
    FAIL() << "no exception";
  } catch (const EHashList& e) {
    EXPECT_STREQ(e.what(), "Duplicate hash list entry: dIM");
  }
  EXPECT_EQ(list->Count(), 1u);
  EXPECT_EQ(list->Find("dim"), &slots[0]);
}

TEST(HashListTest, EmptyListFindsNothing) {
  auto list = MakeList(1);
  EXPECT_EQ(list->Find("a"), nullptr);
  EXPECT_EQ(list->Find(""), nullptr);
  EXPECT_EQ(list->Count(), 0u);
  EXPECT_TRUE(Keys(*list).empty());
}

TEST(HashListTest, EmptyKeyIsAKeyLikeAnyOther) {
  auto list = MakeList(7);
  list->Add("", &slots[0]);
  EXPECT_EQ(list->Find(""), &slots[0]);
  EXPECT_THROW(list->Add("", &slots[1]), EHashList);
}

// Only ASCII letters fold: Latin-1 "É" (0xC9) and "é" (0xE9) stay distinct,
// and so do the bytes that lie 32 apart outside the letters ("@" and "`").
TEST(HashListTest, NonAsciiAndNonLettersDoNotFold) {
  auto list = MakeList(100);
  list->Add("caf\xC9", &slots[0]);
  list->Add("caf\xE9", &slots[1]);
  list->Add("a@", &slots[2]);
  list->Add("a`", &slots[3]);
  list->Add("[", &slots[4]);
  list->Add("{", &slots[5]);
  EXPECT_EQ(list->Count(), 6u);
  EXPECT_EQ(list->Find("CAF\xC9"), &slots[0]);
  EXPECT_EQ(list->Find("CAF\xE9"), &slots[1]);
  EXPECT_EQ(list->Find("A@"), &slots[2]);
  EXPECT_EQ(list->Find("A`"), &slots[3]);
  EXPECT_EQ(list->Find("{"), &slots[5]);
}

TEST(HashListTest, CompareOrdersByUpperCaseBytes) {
  TCaseInsensitiveTraits traits;
  EXPECT_EQ(traits.Compare("abc", "ABC"), 0);
  EXPECT_EQ(traits.Compare("", ""), 0);
  EXPECT_LT(traits.Compare("abc", "ABD"), 0);
  EXPECT_GT(traits.Compare("b", "A"), 0);
  // Letters are compared as capitals, so a lower-case letter sorts before "_".
  EXPECT_LT(traits.Compare("a", "_"), 0);
  EXPECT_GT(traits.Compare("_", "Z"), 0);
  // Bytes are unsigned.
  EXPECT_GT(traits.Compare("\xE9", "z"), 0);
  // A prefix sorts first.
  EXPECT_LT(traits.Compare("ab", "ABC"), 0);
  EXPECT_GT(traits.Compare("abc", "AB"), 0);
  EXPECT_LT(traits.Compare("", "a"), 0);
}

// Hash of one byte c is table[c] + 1, so the fixed table entries show through.
TEST(HashListTest, HashTable) {
  TCaseInsensitiveTraits traits;
  auto byte_hash = [&](int c) { return traits.Hash(std::string(1, static_cast<char>(c))); };
  EXPECT_EQ(traits.Hash(""), 0u);
  EXPECT_EQ(byte_hash(0), 0x74E0D94Au + 1);
  EXPECT_EQ(byte_hash('A'), 0xF271C6FEu + 1);
  EXPECT_EQ(byte_hash('a'), 0xF271C6FEu + 1);
  EXPECT_EQ(byte_hash('B'), 0x6D5D1A7Eu + 1);
  EXPECT_EQ(byte_hash('b'), 0x6D5D1A7Eu + 1);
  EXPECT_EQ(byte_hash('_'), 0x4B019C25u + 1);

  // Each upper-case letter shares its entry with its lower-case letter; all
  // other entries are distinct: 230 values in all.
  std::set<uint32_t> distinct;
  for (int c = 0; c < 256; ++c) {
    distinct.insert(byte_hash(c));
    if (c >= 'A' && c <= 'Z') {
      EXPECT_EQ(byte_hash(c), byte_hash(c + 32)) << char(c);
    }
  }
  EXPECT_EQ(distinct.size(), 230u);

  // Each byte is folded in as h = (h xor table[c]) + 1.
  auto entry = [&](int c) { return byte_hash(c) - 1; };
  EXPECT_EQ(traits.Hash("ab"), (byte_hash('a') ^ entry('b')) + 1);
  EXPECT_EQ(traits.Hash("Ab_"), (((byte_hash('a') ^ entry('b')) + 1) ^ entry('_')) + 1);
  EXPECT_EQ(traits.Hash("KeyWord"), traits.Hash("KEYWORD"));
  EXPECT_EQ(traits.Hash(std::string("\0\0", 2)), (byte_hash(0) ^ entry(0)) + 1);
}

TEST(HashListTest, RehashKeepsEverything) {
  auto list = MakeList(7);
  std::vector<std::string> keys;
  for (int i = 0; i < 500; ++i) keys.push_back(Numbered("Key", i));
  for (int i = 0; i < 500; ++i) list->Add(keys[i], &slots[i]);
  for (uint32_t size : {101u, 1u, 101u, 137u, 137u}) {
    list->SetSize(size);
    EXPECT_EQ(list->BucketCount(), size);
    ASSERT_EQ(list->Count(), 500u) << size;
    for (int i = 0; i < 500; ++i) EXPECT_EQ(list->Find(Numbered("KEY", i)), &slots[i]);
    EXPECT_EQ(Keys(*list).size(), 500u);
  }
  EXPECT_THROW(list->Add("key0", nullptr), EHashList);
}

// Within a bucket the tree is visited node, Left subtree, Right subtree.
TEST(HashListTest, ForEachVisitsInPreOrder) {
  auto list = MakeList(1);
  for (const char* k : {"M", "c", "T", "A", "e", "Z", "p"}) list->Add(k, nullptr);
  EXPECT_EQ(Keys(*list), (std::vector<std::string>{"M", "c", "A", "e", "T", "p", "Z"}));
}

// Rehashing re-adds the pairs in the reverse of the pre-order, so in one
// bucket the last pre-order key becomes the root.
TEST(HashListTest, RehashReAddsInReversePreOrder) {
  auto list = MakeList(1);
  for (const char* k : {"M", "c", "T"}) list->Add(k, nullptr);
  list->SetSize(1);
  EXPECT_EQ(Keys(*list), (std::vector<std::string>{"T", "c", "M"}));
}

TEST(HashListTest, ForEachStopsWhenTheCallbackSaysSo) {
  auto list = MakeList(3);
  for (int i = 0; i < 50; ++i) list->Add(Numbered("k", i), &slots[i]);
  int calls = 0;
  list->ForEach(&calls, [](void* arg, const std::string&, void*&) {
    ++*static_cast<int*>(arg);
    return false;
  });
  EXPECT_EQ(calls, 1);
}

TEST(HashListTest, ForEachCanChangeTheData) {
  auto list = MakeList(5);
  for (int i = 0; i < 20; ++i) list->Add(Numbered("k", i), &slots[i]);
  list->ForEach(nullptr, [](void*, const std::string&, void*& data) {
    data = static_cast<int*>(data) + 1;
    return true;
  });
  for (int i = 0; i < 20; ++i) EXPECT_EQ(list->Find(Numbered("k", i)), &slots[i + 1]);
}

TEST(HashListTest, ClearKeepsTheBuckets) {
  auto list = MakeList(10);
  for (int i = 0; i < 30; ++i) list->Add(Numbered("n", i), &slots[i]);
  list->Clear();
  EXPECT_EQ(list->Count(), 0u);
  EXPECT_EQ(list->BucketCount(), 10u);
  EXPECT_EQ(list->Find("n1"), nullptr);
  EXPECT_TRUE(Keys(*list).empty());
  list->Add("N1", &slots[1]);
  EXPECT_EQ(list->Find("n1"), &slots[1]);
}

// One bucket holding a left spine whose every node also has a right leaf:
// the walks' explicit stacks grow past what they hold in place.
TEST(HashListTest, DeepTreesAreWalkedAndCleared) {
  auto list = MakeList(1);
  std::vector<std::string> spine, leaves;
  for (int i = 0; i < 100; ++i) {
    const std::string level = std::to_string(900 - i);
    spine.push_back(level + "0");
    leaves.push_back(level + "5");
    list->Add(spine.back(), &slots[i]);
    list->Add(leaves.back(), &slots[i]);
  }
  std::vector<std::string> expected = spine;
  expected.insert(expected.end(), leaves.rbegin(), leaves.rend());
  EXPECT_EQ(Keys(*list), expected);
  list->Clear();
  EXPECT_EQ(list->Count(), 0u);
  EXPECT_TRUE(Keys(*list).empty());
  for (int i = 0; i < 100; ++i) list->Add(std::to_string(i), &slots[i]);  // a right spine
  EXPECT_EQ(list->Count(), 100u);
  EXPECT_EQ(list->Find("99"), &slots[99]);
}

// Destroying a list that still holds nodes clears them first (checked for
// leaks under the sanitizer build).
// Counts the nodes a list makes and gives back. It clears itself: once the
// base's destructor runs, DisposeNode no longer reaches this override.
class TCountingList : public THashList {
 public:
  TCountingList(uint32_t size, int& made, int& given_back)
      : THashList(size), made_(made), given_back_(given_back) {}
  ~TCountingList() override { Clear(); }

 protected:
  THashNode* NewNode() override {
    ++made_;
    return new THashNode();
  }
  void DisposeNode(THashNode* node) override {
    ++given_back_;
    delete node;
  }

 private:
  int& made_;
  int& given_back_;
};

// Two buckets for a hundred keys: deep trees, every node of which must go
// back once. (The base list's own nodes: LeakSanitizer checks them in CI.)
TEST(HashListTest, DestroyGivesBackEveryNode) {
  int made = 0;
  int given_back = 0;
  auto list = std::make_unique<TCountingList>(2, made, given_back);
  for (int i = 0; i < 100; ++i) list->Add(Numbered("n", i), &slots[i]);
  EXPECT_EQ(made, 100);
  EXPECT_EQ(given_back, 0);
  list.reset();
  EXPECT_EQ(given_back, 100);
}

TEST(HashListTest, SetSizeZero) {
  auto list = MakeList(10);
  list->Add("a", &slots[0]);
  try {
    list->SetSize(0);
    FAIL() << "no exception";
  } catch (const EHashList& e) {
    EXPECT_STREQ(e.what(), "HashList: must be empty to set size to zero");
  }
  EXPECT_EQ(list->BucketCount(), 10u);
  EXPECT_EQ(list->Find("A"), &slots[0]);

  list->Clear();
  list->SetSize(0);
  EXPECT_EQ(list->BucketCount(), 0u);
  list->SetSize(0);
  EXPECT_EQ(list->BucketCount(), 0u);
  list->SetSize(4);
  EXPECT_EQ(list->BucketCount(), 4u);
  list->Add("b", &slots[1]);
  EXPECT_EQ(list->Find("B"), &slots[1]);
}

}  // namespace
}  // namespace kestrel
