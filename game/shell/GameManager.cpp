#include "game/shell/GameManager.h"

namespace {
GameManager* g_instance = nullptr;
}

GameManager& GameManager::Instance() {
    if (!g_instance) g_instance = new GameManager();  // lives until the process ends
    return *g_instance;
}

void GameManager::Reset() { Instance() = GameManager(); }
