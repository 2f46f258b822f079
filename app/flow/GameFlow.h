#pragma once
// IGameFlow: the game-flow jobs and the music the state machine's handlers
// start, behind one interface so tests can record them. CGameFlow runs the
// jobs of GameFlowJobs.h and plays music on the process's window manager.
class CMission;

class IGameFlow {
public:
    virtual ~IGameFlow() = default;

    // The jobs (GameFlowJobs.h), answering as they do.
    virtual bool IsQuickSaveStrategic() = 0;
    virtual bool IsQuickSaveTactical() = 0;
    // Reads the quick save and checks its seal and layer, with the refusal
    // shown, before anything of the running game changes.
    virtual bool CheckQuickSave(bool strategic) = 0;
    virtual int LoadStrategicGame(bool quick) = 0;
    virtual int LoadTacticalGame(bool quick) = 0;
    // The refusal a failed load kept, shown now.
    virtual void ShowHeldRefusal() = 0;
    virtual bool QuickSaveStrategic() = 0;
    virtual bool QuickSaveTactical() = 0;
    virtual int StartCampaign() = 0;
    virtual int StartMission(CMission* mission) = 0;
    virtual int EnterBattle() = 0;
    virtual int ReturnFromBattle() = 0;
    virtual int TearDownGame() = 0;
    virtual int DestroyGameContext() = 0;
    // A new game's database: created anew and all its tables loaded.
    virtual void CreateGameDatabase() = 0;

    // With sound on: selects the music engine's main style `mainStyle`, then
    // plays its style `style`. Nothing without sound.
    virtual void PlayMusic(const char* mainStyle, const char* style) = 0;
    // With sound on: stops the music, fading it out.
    virtual void StopMusic() = 0;
};

class CGameFlow : public IGameFlow {
public:
    bool IsQuickSaveStrategic() override;
    bool IsQuickSaveTactical() override;
    bool CheckQuickSave(bool strategic) override;
    int LoadStrategicGame(bool quick) override;
    int LoadTacticalGame(bool quick) override;
    void ShowHeldRefusal() override;
    bool QuickSaveStrategic() override;
    bool QuickSaveTactical() override;
    int StartCampaign() override;
    int StartMission(CMission* mission) override;
    int EnterBattle() override;
    int ReturnFromBattle() override;
    int TearDownGame() override;
    int DestroyGameContext() override;
    void CreateGameDatabase() override;
    void PlayMusic(const char* mainStyle, const char* style) override;
    void StopMusic() override;
};
