#pragma once

namespace engine {

class MainThreadQueue;
class ThreadPool;

// Finishes the background work still under way once the frame loop has stopped, such as a save
// being encoded and then committed on the main thread. It waits for the pool, runs what the pool
// handed to the main thread, and repeats until neither has work left. The rounds are bounded, so
// work that keeps posting itself cannot hold up the exit. Main thread, after the loop has run.
void FinishPendingWork(ThreadPool& pool, MainThreadQueue& mainThread);

}  // namespace engine
