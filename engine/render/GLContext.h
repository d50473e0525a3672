#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// An OpenGL ES 2 context with an 8-bit stencil, made current on creation. The window is either the
// visible game window or a hidden one that only carries the context (for off-screen drawing).
class GLContext {
public:
    // Sets the attributes every context of ours needs; call before creating the window.
    static void requestAttributes();
    // A hidden 1 x 1 window and its context; answers null with a reason in error.
    static std::unique_ptr<GLContext> createHidden(std::string* error = nullptr);
    // A context for an existing window made with SDL_WINDOW_OPENGL.
    static std::unique_ptr<GLContext> createFor(SDL_Window* window, std::string* error = nullptr);

    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // Counts the contexts destroyed so far. The GL objects of a destroyed context are gone with it, and their
    // names may be handed out again by the next one, so an object made before must not be deleted by name.
    static unsigned generation();

    SDL_Window* window() const { return mWindow; }
    void makeCurrent();
    void swap();

private:
    GLContext() = default;
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    bool mOwnsWindow = false;
};

}  // namespace engine
