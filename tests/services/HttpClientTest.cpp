// GETs on the worker thread: bodies and statuses, refused addresses, the body
// cap, time-outs against a silent server, and results only between frames.
#include <gtest/gtest.h>

#include "services/ConfigServerProcess.h"
#include "services/net/HttpClient.h"

namespace {

using services::HttpClient;
using services::HttpSettings;

// Both requests are queued before the first delivery, so one client has to carry a success and a
// failure side by side.
TEST(HttpClient, FetchesADocumentAndReportsMissingOnesAsErrors) {
    nettest::DocumentFolder docs;
    docs.Write("larkmoor/loaddata.json", R"({"data":{}})");
    nettest::ConfigServerProcess server(docs.Root());
    // Port 0 means the server never announced itself, and every check after this would fail for
    // the wrong reason.
    ASSERT_GT(server.Port(), 0);
    HttpClient client;
    auto found = client.Get(server.Host() + "/larkmoor/loaddata.json");
    auto missing = client.Get(server.Host() + "/pellwick/loaddata.json");
    ASSERT_TRUE(nettest::PumpUntil(client, [&] { return found->done && missing->done; }));
    EXPECT_TRUE(found->ok) << found->error;
    EXPECT_EQ(found->status, 200);
    EXPECT_EQ(found->body, R"({"data":{}})");
    // The transfer itself worked, but a 404 still counts as a failure; status keeps the number and
    // error names it.
    EXPECT_FALSE(missing->ok);
    EXPECT_EQ(missing->status, 404);
    EXPECT_NE(missing->error.find("404"), std::string::npos) << missing->error;
    // Failed requests leave the pending count on delivery just as successful ones do.
    EXPECT_EQ(client.Pending(), 0u);
}

TEST(HttpClient, ResultsAppearOnlyWhenDelivered) {
    nettest::DocumentFolder docs;
    docs.Write("a.json", "{}");
    nettest::ConfigServerProcess server(docs.Root());
    HttpClient client;
    auto r = client.Get(server.Host() + "/a.json");
    usleep(300 * 1000);  // long enough for the worker to finish
    // Nothing has called Deliver yet, so the handle must look untouched even though the worker has
    // had time to finish.
    EXPECT_FALSE(r->done);
    // A request counts as pending until it is delivered, not until its transfer ends.
    EXPECT_EQ(client.Pending(), 1u);
    client.Deliver();
    EXPECT_TRUE(r->done);
    EXPECT_TRUE(r->ok) << r->error;
}

TEST(HttpClient, RefusesAddressesThatAreNotHttp) {
    HttpClient client;
    // The last address has the right scheme but a space in its host, and is refused with the same
    // message as the wrong schemes.
    for (std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "gopher://x", "http://a b/"}) {
        auto r = client.Get(url);
        ASSERT_TRUE(nettest::PumpUntil(client, [&] { return r->done; })) << url;
        EXPECT_FALSE(r->ok) << url;
        EXPECT_NE(r->error.find("only http:// and https://"), std::string::npos) << r->error;
    }
}

TEST(HttpClient, RefusesABodyOverTheCap) {
    nettest::DocumentFolder docs;
    // The cap is 1 << 20, or 1048576 bytes. big.json is one byte over it and edge.json exactly on
    // it, which shows that the limit itself is still allowed.
    docs.Write("big.json", std::string((1u << 20) + 1, 'x'));
    docs.Write("edge.json", std::string(1u << 20, 'y'));
    nettest::ConfigServerProcess server(docs.Root());
    HttpClient client;
    auto big = client.Get(server.Host() + "/big.json");
    auto edge = client.Get(server.Host() + "/edge.json");
    ASSERT_TRUE(nettest::PumpUntil(client, [&] { return big->done && edge->done; }));
    EXPECT_FALSE(big->ok);
    // No part of an oversized body is handed over, not even the bytes that fitted.
    EXPECT_TRUE(big->body.empty());
    EXPECT_NE(big->error.find("larger than"), std::string::npos) << big->error;
    EXPECT_TRUE(edge->ok) << edge->error;
    EXPECT_EQ(edge->body.size(), 1u << 20);
}

TEST(HttpClient, ASilentServerEndsInATimeOutAndAClosedPortInAnError) {
    nettest::SilentServer silent;
    HttpSettings s;
    // Well below the 5000 ms that PumpUntil waits; the default of 10 s would outlast it.
    s.totalTimeoutMs = 300;
    HttpClient client(s);
    auto hung = client.Get(silent.Host() + "/larkmoor/loaddata.json");
    auto refused = client.Get(nettest::ClosedHost() + "/x.json");
    ASSERT_TRUE(nettest::PumpUntil(client, [&] { return hung->done && refused->done; }));
    EXPECT_FALSE(hung->ok);
    EXPECT_NE(hung->error.find("timed out"), std::string::npos) << hung->error;
    EXPECT_FALSE(refused->ok);
    // Leaves out the first letter so that "Connect" and "connect" both match.
    EXPECT_NE(refused->error.find("onnect"), std::string::npos) << refused->error;
}

TEST(HttpClient, ARequestNobodyHoldsIsAbandoned) {
    nettest::SilentServer silent;
    HttpClient client;  // the default 10 s time-out
    auto kept = client.Get(silent.Host() + "/kept.json");
    // The returned handle is dropped at the end of this statement, which leaves nobody to receive
    // the result.
    client.Get(silent.Host() + "/dropped.json");
    EXPECT_EQ(client.Pending(), 2u);
    // The 3 s limit is shorter than the default time-out, so a fall from 2 to 1 can only come from
    // the dropped handle and not from an expired request.
    ASSERT_TRUE(nettest::PumpUntil(
        client, [&] { return client.Pending() == 1; }, 3000));
    EXPECT_FALSE(kept->done);
}

TEST(HttpClient, ClosingWithATransferInFlightDoesNotWait) {
    nettest::SilentServer silent;
    auto client = std::make_unique<HttpClient>();  // the default 10 s time-out
    auto hung = client->Get(silent.Host() + "/x.json");
    // Gives the worker time to start the transfer, so that the client is closed in the middle of
    // it.
    usleep(50 * 1000);
    client.reset();  // returns at once; the request never completes
    // The handle outlives its client and can still be read; it simply stays unfinished.
    EXPECT_FALSE(hung->done);
}

TEST(HttpClient, FollowsAFewRedirectsOnlyToHttp) {
    nettest::DocumentFolder docs;
    docs.Write("doc.json", "{\"at\": \"target\"}");
    nettest::ConfigServerProcess target(docs.Root());
    // Sends the client on to a different server, so the followed case also crosses from one port
    // to another.
    nettest::CannedServer toTarget("HTTP/1.1 302 Found\r\nLocation: " + target.Host() +
                                   "/doc.json\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    // The rule on schemes has to hold for the target of a redirect too, not just for the address
    // first asked for.
    nettest::CannedServer toFile(
        "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\nConnection: "
        "close\r\n\r\n");
    // {port} becomes this server's own port, so every reply leads back to the same server.
    nettest::CannedServer loop(
        "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:{port}/again\r\n"
        "Content-Length: 0\r\nConnection: close\r\n\r\n");
    HttpClient client;
    auto followed = client.Get(toTarget.Host() + "/x.json");
    auto file = client.Get(toFile.Host() + "/x.json");
    auto looping = client.Get(loop.Host() + "/x.json");
    ASSERT_TRUE(nettest::PumpUntil(client, [&] { return followed->done && file->done && looping->done; }));
    EXPECT_TRUE(followed->ok) << followed->error;
    EXPECT_EQ(followed->body, "{\"at\": \"target\"}");
    EXPECT_FALSE(file->ok);
    EXPECT_TRUE(file->body.empty());
    EXPECT_FALSE(looping->ok);
    EXPECT_NE(looping->error.find("redirect"), std::string::npos) << looping->error;
    // One request for the original address plus one for each redirect allowed: with a limit of 3
    // the server would answer 4 times.
    EXPECT_EQ(loop.Served(), 1 + client.Settings().maxRedirects);
}

TEST(HttpClient, ADeclaredLengthOverTheCapIsRefusedBeforeTheBody) {
    // Declares five billion bytes but sends two. The two are far below the cap, so the "larger
    // than" error can come only from the declared length.
    nettest::CannedServer liar(
        "HTTP/1.1 200 OK\r\nContent-Length: 5000000000\r\nConnection: close\r\n\r\n{}");
    HttpClient client;
    auto r = client.Get(liar.Host() + "/x.json");
    ASSERT_TRUE(nettest::PumpUntil(client, [&] { return r->done; }));
    EXPECT_FALSE(r->ok);
    EXPECT_NE(r->error.find("larger than"), std::string::npos) << r->error;
}

}  // namespace
