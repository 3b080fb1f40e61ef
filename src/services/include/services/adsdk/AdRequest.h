/*
 * Describes an ad load as plain data, gathered step by step through a builder. The setters return
 * a builder reference so that calls can be chained, and Build ends the chain.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

namespace services {

enum class AdGender { Unknown, Male, Female };

// What an ad load asks for; made with AdRequestBuilder.
struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    AdGender gender = AdGender::Unknown;
    std::string birthday;  // "YYYY-MM-DD", empty when not given
    bool childDirected = false;
    std::map<std::string, std::string> extras;
};

class AdRequestBuilder {
public:
    AdRequestBuilder& AddTestDevice(std::string id);
    AdRequestBuilder& AddKeyword(std::string word);
    AdRequestBuilder& SetGender(AdGender g);
    AdRequestBuilder& SetBirthday(int year, int month, int day);
    AdRequestBuilder& TagForChildDirectedTreatment(bool on);
    AdRequestBuilder& AddExtra(std::string key, std::string value);
    // Returns a copy, so the builder can be changed and built again without touching requests
    // already handed out.
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

}  // namespace services
