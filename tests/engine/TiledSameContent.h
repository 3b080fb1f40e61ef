/*
 * Compares two loaded maps piece by piece with gtest checks that report into the calling test.
 * Plain fields use EXPECT, so one run can show several differences, while list sizes use ASSERT
 * ahead of the loops, so b is not indexed past its end. A failed ASSERT leaves this helper but not
 * its caller, which carries on with its next statement. Lists are compared in order: the same
 * layers in another order count as different.
 */
#pragma once
// Whether two maps hold the same content, whatever file and format they came
// from: everything but paths and source lines.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/tiled/TiledMap.h"

inline void ExpectSameContent(const engine::TiledMap& a, const engine::TiledMap& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.tileWidth, b.tileWidth);
    EXPECT_EQ(a.tileHeight, b.tileHeight);
    EXPECT_EQ(std::tie(a.infinite, a.originX, a.originY), std::tie(b.infinite, b.originX, b.originY));
    // Stops at the first difference and returns a bool, so a caller can add context such as the
    // object's name to the failure.
    auto sameProps = [](const std::vector<engine::TiledProperty>& x,
                        const std::vector<engine::TiledProperty>& y) {
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (x[i].name != y[i].name || x[i].type != y[i].type || x[i].value != y[i].value ||
                x[i].propertyType != y[i].propertyType)
                return false;
        return true;
    };
    EXPECT_TRUE(sameProps(a.properties, b.properties));
    ASSERT_EQ(a.tilesets.size(), b.tilesets.size());
    for (size_t i = 0; i < a.tilesets.size(); ++i) {
        const auto &x = a.tilesets[i], &y = b.tilesets[i];
        // The tileset's source is left out on purpose: external.tmj loads with
        // "tilesets/props.tsj" there, but its written copy embeds the tileset and reads back with
        // an empty source.
        EXPECT_EQ(std::tie(x.firstGid, x.name, x.tileCount, x.columns, x.tileWidth, x.tileHeight, x.margin,
                           x.spacing, x.image, x.imageWidth, x.imageHeight, x.tileClass, x.tileImage),
                  std::tie(y.firstGid, y.name, y.tileCount, y.columns, y.tileWidth, y.tileHeight, y.margin,
                           y.spacing, y.image, y.imageWidth, y.imageHeight, y.tileClass, y.tileImage));
        ASSERT_EQ(x.tileProperties.size(), y.tileProperties.size());
        // Walking x's ids is enough because the sizes already match; an id absent from y makes
        // at() throw, which fails the test.
        for (const auto& [id, props] : x.tileProperties)
            EXPECT_TRUE(sameProps(props, y.tileProperties.at(id)));
    }
    ASSERT_EQ(a.layers.size(), b.layers.size());
    for (size_t i = 0; i < a.layers.size(); ++i) {
        const auto &x = a.layers[i], &y = b.layers[i];
        EXPECT_EQ(std::tie(x.id, x.name, x.kind, x.width, x.height, x.visible, x.opacity, x.offsetX,
                           x.offsetY, x.tiles, x.image),
                  std::tie(y.id, y.name, y.kind, y.width, y.height, y.visible, y.opacity, y.offsetX,
                           y.offsetY, y.tiles, y.image));
        EXPECT_TRUE(sameProps(x.properties, y.properties));
        ASSERT_EQ(x.objects.size(), y.objects.size());
        for (size_t k = 0; k < x.objects.size(); ++k) {
            const auto &p = x.objects[k], &q = y.objects[k];
            EXPECT_EQ(
                std::tie(p.id, p.name, p.templateName, p.x, p.y, p.width, p.height, p.rotation, p.visible,
                         p.gid, p.flipH, p.flipV, p.point, p.ellipse, p.polygon, p.polyline),
                std::tie(q.id, q.name, q.templateName, q.x, q.y, q.width, q.height, q.rotation, q.visible,
                         q.gid, q.flipH, q.flipV, q.point, q.ellipse, q.polygon, q.polyline));
            EXPECT_TRUE(sameProps(p.properties, q.properties)) << p.name;
        }
    }
}
