/*
 * Fills an ad request step by step; each call returns the builder so that calls can be chained.
 */
#include "services/adsdk/AdRequest.h"

#include <cstdio>

namespace services {

using Builder = AdRequestBuilder;

Builder& Builder::AddTestDevice(std::string id) {
    request_.testDevices.push_back(std::move(id));
    return *this;
}

Builder& Builder::AddKeyword(std::string word) {
    request_.keywords.push_back(std::move(word));
    return *this;
}

Builder& Builder::SetGender(AdGender g) {
    request_.gender = g;
    return *this;
}

Builder& Builder::SetBirthday(int year, int month, int day) {
    char text[16];
    // 1990, 3, 7 becomes "1990-03-07". The parts are not checked for being a real date, and
    // snprintf cuts off whatever exceeds the buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    request_.birthday = text;
    return *this;
}

Builder& Builder::TagForChildDirectedTreatment(bool on) {
    request_.childDirected = on;
    return *this;
}

Builder& Builder::AddExtra(std::string key, std::string value) {
    // Setting a key again replaces its value, while keywords and test devices accumulate.
    request_.extras[std::move(key)] = std::move(value);
    return *this;
}

}  // namespace services
