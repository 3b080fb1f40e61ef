#pragma once
// A mutator that knows JSON, for the targets that read it: an input that
// parses is changed as a tree (a value swapped for one of another type, a
// member duplicated or deleted, a value nested deeper, a subtree copied
// elsewhere) and written back; anything else, and one time in eight, goes to
// libFuzzer's byte mutator, which also applies the target's dictionary.
// A byte mutator alone almost never turns valid JSON into valid JSON of
// the wrong type.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/data/JsonText.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace fuzz {

using Json = nlohmann::ordered_json;

// Every value of the tree, parents before children (each walk is bounded by
// the input's size).
inline void Collect(Json& j, std::vector<Json*>& out) {
    std::vector<Json*> stack{&j};
    while (!stack.empty()) {
        Json* v = stack.back();
        stack.pop_back();
        out.push_back(v);
        if (v->is_structured())
            for (Json& child : *v) stack.push_back(&child);
    }
}

inline Json OtherTypeValue(const Json& old, std::mt19937& rng) {
    // What a hand-edited or hostile file puts where another type belongs.
    static const std::vector<Json> kValues = [] {
        std::vector<Json> v;
        for (const char* text : {"null",
                                 "true",
                                 "false",
                                 "0",
                                 "-1",
                                 "1",
                                 "2.5",
                                 "-1e300",
                                 "9223372036854775807",
                                 "18446744073709551615",
                                 "-2147483649",
                                 "4294967296",
                                 "\"\"",
                                 "\"yes\"",
                                 "\"Level1\"",
                                 "[]",
                                 "{}",
                                 "[1, 2]",
                                 "[[]]",
                                 "{\"a\": 1}",
                                 "\"\\u0000\""})
            v.push_back(Json::parse(text));
        return v;
    }();
    for (int tries = 0; tries < 8; ++tries) {
        const Json& v = kValues[rng() % kValues.size()];
        if (v.type() != old.type() || tries == 7) return v;
    }
    return nullptr;
}

inline bool MutateTree(Json& root, std::mt19937& rng) {
    std::vector<Json*> nodes;
    Collect(root, nodes);
    Json& node = *nodes[rng() % nodes.size()];
    switch (rng() % 7) {
        case 0:
        case 1:  // a value of another type in its place
            node = OtherTypeValue(node, rng);
            return true;
        case 2: {  // a member or element twice
            if (node.is_array() && !node.empty()) {
                node.push_back(node[rng() % node.size()]);
                return true;
            }
            if (node.is_object() && !node.empty()) {
                auto it = node.begin();
                std::advance(it, rng() % node.size());
                node[it.key() + (rng() % 2 ? "" : "_")] = it.value();
                return true;
            }
            return false;
        }
        case 3: {  // a member or element less
            if (node.is_array() && !node.empty()) {
                node.erase(rng() % node.size());
                return true;
            }
            if (node.is_object() && !node.empty()) {
                auto it = node.begin();
                std::advance(it, rng() % node.size());
                node.erase(it);
                return true;
            }
            return false;
        }
        case 4: {  // nested deeper: mostly a little, now and then past every cap
            size_t levels = rng() % 16 == 0 ? 60 + rng() % 400 : 1 + rng() % 4;
            for (size_t i = 0; i < levels; ++i) node = rng() % 2 ? Json::array({node}) : Json{{"key", node}};
            return true;
        }
        case 5: {  // a subtree copied over another
            Json copy = *nodes[rng() % nodes.size()];
            node = std::move(copy);
            return true;
        }
        default: {  // a number at an edge
            if (!node.is_number()) return false;
            static const double kEdges[] = {0,       -0.0,         1e-45,         3.5e38,
                                            -3.5e38, 2147483648.0, -2147483649.0, 1e308};
            if (rng() % 2)
                node = kEdges[rng() % std::size(kEdges)];
            else
                node = node.is_number_integer()
                           ? Json(int64_t(uint64_t(node.get<int64_t>()) + uint64_t(rng() % 3) - 1))
                           : Json(node.get<double>() * -1);
            return true;
        }
    }
}

inline size_t MutateJson(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    std::mt19937 rng(seed);
    if (rng() % 8 != 0) {
        std::string text(reinterpret_cast<const char*>(data), size), why;
        // Deep text is left to the bytes: the tree's own dump recurses.
        Json root = engine::JsonTextWithin(text, 512, size_t(1) << 20, why)
                        ? Json::parse(text, nullptr, false)
                        : Json(Json::value_t::discarded);
        if (!root.is_discarded()) {
            bool any = false;
            for (int tries = 0; tries < 8 && !any; ++tries)
                for (int steps = 1 + int(rng() % 3); steps > 0; --steps) any |= MutateTree(root, rng);
            if (any) {
                std::string out =
                    root.dump(rng() % 4 == 0 ? 1 : -1, ' ', false, Json::error_handler_t::replace);
                // Copies of copies would double an input each time; growth is left to the bytes.
                if (out.size() <= maxSize && out.size() <= 4 * size + 1024) {
                    std::memcpy(data, out.data(), out.size());
                    return out.size();
                }
            }
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

}  // namespace fuzz

// Each JSON target includes this header once.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    return fuzz::MutateJson(data, size, maxSize, seed);
}
