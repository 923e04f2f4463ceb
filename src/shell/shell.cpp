#include "shell/shell.hpp"

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "shell/fonts.hpp"

namespace {

std::string last_glfw_error = "unknown error";

void remember_glfw_error(int, const char* description)
{
    last_glfw_error = description;
}

// Frames drawn after each batch of events: the toolkit needs a few to settle
// (a click is a press frame and a release frame, then the result shows).
constexpr int settle_frames = 3;

} // namespace

ShellResult run_native(const std::string& app_name, const WindowOptions& options, const AppCreator& create)
{
    glfwSetErrorCallback(remember_glfw_error);
    if (!glfwInit()) {
        return {false, last_glfw_error};
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    GLFWwindow* window = glfwCreateWindow(options.width, options.height, app_name.c_str(), nullptr, nullptr);
    if (!window) {
        glfwTerminate();
        return {false, last_glfw_error};
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);

    IMGUI_CHECKVERSION();
    ImGuiContext* ctx = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing is saved
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    ImGui::StyleColorsDark();
    ImGui_ImplGlfw_InitForOpenGL(window, true);
    ImGui_ImplOpenGL3_Init("#version 130");

    float scale = 1.0f;
    glfwGetWindowContentScale(window, &scale, nullptr);
    load_fonts(*io.Fonts, scale);
    ImGui::GetStyle().ScaleAllSizes(scale);

    std::unique_ptr<ShellApp> application = create(CreationContext{});
    Frame frame{scale};
    int frames_left = settle_frames;
    while (!glfwWindowShouldClose(window)) {
        if (frames_left > 0) {
            glfwPollEvents();
            --frames_left;
        } else {
            glfwWaitEvents();
            frames_left = settle_frames - 1;
        }

        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplGlfw_NewFrame();
        ImGui::NewFrame();
        application->update(ctx, frame);
        ImGui::Render();

        int width = 0;
        int height = 0;
        glfwGetFramebufferSize(window, &width, &height);
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        glfwSwapBuffers(window);
    }

    application.reset();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext(ctx);
    glfwDestroyWindow(window);
    glfwTerminate();
    return {};
}
