#pragma once

namespace shell {

// What the shell asks of the game scene while "game" is shown. The scene registers itself
// when it starts; the shell never looks for it in the tree.
class SceneHooks {
public:
    // Back closes the walkthrough panel when it is open; false when it was not.
    virtual bool closeWalkthroughByBack() = 0;

protected:
    ~SceneHooks() = default;
};

} // namespace shell
