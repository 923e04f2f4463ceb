#pragma once

#include <string>

#include <imgui.h>

#include "access/record.hpp"
#include "frame/frame.hpp"
#include "support/driven_form.hpp"
#include "widgets/access_frame.hpp"
#include "widgets/text_field.hpp"

// The keys the form's widgets are known by to assistive technology.
namespace form_keys {
inline constexpr a11y::Key title = a11y::key_of("title");
inline constexpr a11y::Key day = a11y::key_of("day");
inline constexpr a11y::Key month = a11y::key_of("month");
inline constexpr a11y::Key year = a11y::key_of("year");
inline constexpr a11y::Key submit = a11y::key_of("submit");
} // namespace form_keys

// The widgets as a form of the program's shape uses them, without the
// program: a title field as wide as the window, a row of three number
// fields (dd / mm / yyyy) and an Add button, over the whole window, with
// the recorder for assistive technology. Enter in a field or a click on Add
// counts a submission, which leaves every field as it is.
class FieldsForm : public ShellApp {
  public:
    std::string title;
    struct {
        std::string dd, mm, yyyy;
    } date;
    int submitted = 0;
    AccessFrame access;

    void update(ImGuiContext* ctx, Frame& frame) override
    {
        ImGui::SetCurrentContext(ctx);
        const ImGuiViewport* viewport = ImGui::GetMainViewport();
        ImGui::SetNextWindowPos(viewport->WorkPos);
        ImGui::SetNextWindowSize(viewport->WorkSize);
        ImGui::Begin("Fields", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
        ImGui::PushTabStop(false); // Tab walks the fields alone
        access.begin(frame, "Fields");
        if (ImGui::IsWindowAppearing()) {
            ImGui::SetKeyboardFocusHere();
        }
        ImGui::SetNextItemWidth(-FLT_MIN);
        bool entered = title_field_.show("##title", "Add a title", title, {access, form_keys::title, "Title"}, frame);
        entered |= number_field(dd_field_, "##dd", "dd", date.dd, form_keys::day, "Day", frame);
        ImGui::SameLine();
        entered |= number_field(mm_field_, "##mm", "mm", date.mm, form_keys::month, "Month", frame);
        ImGui::SameLine();
        entered |= number_field(yyyy_field_, "##yyyy", "yyyy", date.yyyy, form_keys::year, "Year", frame);
        if (access.button(form_keys::submit, "Add", ImGui::Button("Add")) || entered) {
            ++submitted;
        }
        access.end();
        ImGui::PopTabStop();
        ImGui::End();
    }
    bool wants_frame() override { return access.wants_frame(); }
    bool key_event(const Key& key) override { return access.key_event(key); }

  private:
    bool number_field(TextField& field, const char* id, const char* hint, std::string& text, a11y::Key key,
                      const char* name, Frame& frame)
    {
        ImGui::SetNextItemWidth(60 * frame.content_scale);
        return field.show(id, hint, text, {access, key, name}, frame);
    }

    TextField title_field_;
    TextField dd_field_{true};
    TextField mm_field_{true};
    TextField yyyy_field_{true};
};

// The form of fields, driven as a person drives it.
using FieldsTest = DrivenForm<FieldsForm>;
