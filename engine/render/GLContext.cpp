#include "engine/render/GLContext.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
constexpr int kStencilBits = 8;

bool initVideo(std::string* error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    if (error) *error = std::string("no video device: ") + SDL_GetError();
    return false;
}

// Pictures' pixels, ours while decoding and the software rasteriser's once uploaded, are blocks of megabytes that
// come and go with the scenes. The C library would otherwise raise its mapping threshold after the first such block
// is freed and carve the next ones from the heap, where freeing them leaves holes instead of giving memory back.
void keepLargeBlocksMapped() {
#if defined(__GLIBC__)
    static const bool once = [] {
        constexpr int kLargeBlockBytes = 1 << 20;
        return mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes) == 1;
    }();
    (void)once;
#endif
}
}  // namespace

void GLContext::requestAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, kStencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
}

std::unique_ptr<GLContext> GLContext::createHidden(std::string* error) {
    if (!initVideo(error)) return nullptr;
    requestAttributes();
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        if (error) *error = std::string("cannot create a GL window: ") + SDL_GetError();
        return nullptr;
    }
    auto context = createFor(window, error);
    if (!context) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    context->mOwnsWindow = true;
    return context;
}

std::unique_ptr<GLContext> GLContext::createFor(SDL_Window* window, std::string* error) {
    keepLargeBlocksMapped();
    SDL_GLContext handle = SDL_GL_CreateContext(window);
    if (!handle) {
        if (error) *error = std::string("no OpenGL ES 2 driver: ") + SDL_GetError();
        return nullptr;
    }
    auto context = std::unique_ptr<GLContext>(new GLContext());
    context->mWindow = window;
    context->mContext = handle;
    context->makeCurrent();
    return context;
}

namespace {
unsigned& destroyedContexts() {
    static unsigned count = 0;
    return count;
}
}  // namespace

unsigned GLContext::generation() { return destroyedContexts(); }

GLContext::~GLContext() {
    if (mContext) {
        SDL_GL_MakeCurrent(mWindow, nullptr);
        SDL_GL_DeleteContext(mContext);
        ++destroyedContexts();
    }
    if (mOwnsWindow && mWindow) SDL_DestroyWindow(mWindow);
}

void GLContext::makeCurrent() { SDL_GL_MakeCurrent(mWindow, mContext); }

void GLContext::swap() { SDL_GL_SwapWindow(mWindow); }

}  // namespace engine
