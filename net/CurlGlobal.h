#pragma once
// libcurl's process-wide set-up. curl_global_init is not thread-safe on every build, so every
// user of a curl handle calls this first; it runs the set-up once.

void EnsureCurlInitialised();
