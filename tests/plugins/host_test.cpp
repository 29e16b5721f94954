// The plug-in host, and the plug-ins' boxes and settings dialog.
#include "common/plugins.h"
#include "machine/rom/image.h"
#include "plugins/plugin_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Opens a modal dialog and lets `answer` work it.
template <class Answer>
void with_dialog(void (*open)(), Answer answer) {
    // The timer is set before open(), which blocks in the dialog's own event loop, and it fires
    // inside that loop. So the references it captures are still alive when `answer` runs, and
    // `answer` has to close the dialog or the test hangs.
    QTimer::singleShot(0, [&] { answer(*QApplication::activeModalWidget()); });
    open();
}

auto tick_and_press(QDialogButtonBox::StandardButton button) {
    return [button](QWidget& dialog) {
        dialog.findChild<QCheckBox*>()->click();
        dialog.findChild<QDialogButtonBox*>()->button(button)->click();
    };
}

} // namespace

TEST(PluginHost, FilesTheShippedLibrariesByKind) {
    const LoadedPlugins plugins;
    EXPECT_EQ(plugin_all.size(), 3u);
    ASSERT_EQ(rom_archive_plugins.size(), 2u);
    ASSERT_EQ(rom_archive_plugins[1].filters.size(), 1u);
    EXPECT_EQ(rom_archive_plugins[1].filters[0].description, "RAR Compressed ROMs (rar)");
    EXPECT_EQ(rom_archive_plugins[1].filters[0].patterns, "*.rar");
    EXPECT_EQ(plugin_screenshot_formats().size(), 2u);
    EXPECT_EQ(plugins.tovik().ini_path, config_dir / "Tovik.ini");
}

// The folder gets a text file with a library's name and the test builds of the capture plug-in.
// One of them may remain.
TEST(PluginHost, PassesOverLibrariesThatItCannotUse) {
    const Path folder = write_scratch_file("Plugins/text.so", "no library").parent_path();
    std::filesystem::copy(build_dir() / "tests/Plugins", folder);
    const LoadedPlugins plugins(folder);
    ASSERT_EQ(plugin_all.size(), 1u);
    EXPECT_EQ(plugin_captures, plugin_all);
    EXPECT_EQ(plugin_all[0]->ini_path, config_dir / "capture.ini");

    // The destructors of `none` and `plugins` unload again later, so unloading must bear being
    // repeated.
    plugin_unload_all();
    EXPECT_TRUE(plugin_captures.empty());
    const LoadedPlugins none(scratch_dir() / "missing");
    EXPECT_TRUE(plugin_all.empty());
}

TEST(PluginDialogs, OkKeepsTheSettingAndCancelDoesNot) {
    // Qt reads the platform's name when the application object is made, so this comes first.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "test", *argv[] = {name, nullptr};
    const QApplication application(argc, argv);
    QWidget window;
    {
        // This block ends with the plug-ins unloaded, so the load further down starts from the
        // settings files.
        const LoadedPlugins plugins(build_dir() / "Plugins", &window);
        with_dialog(plugins.pellin().configure, tick_and_press(QDialogButtonBox::Ok));
        with_dialog(plugins.tovik().configure, tick_and_press(QDialogButtonBox::Cancel));
        with_dialog(plugins.quimby().about, [](QWidget& box) {
            EXPECT_TRUE(static_cast<QMessageBox&>(box).text().endsWith("\nBy the Vexa developers."));
            box.close();
        });
    }
    EXPECT_EQ(read_text(config_dir / "Pellin.ini"), "[Config]\nCheck_File_By_Extension=1\n");
    EXPECT_EQ(read_text(config_dir / "Tovik.ini"), "[Config]\nCheck_File_By_Extension=0\n");

    const LoadedPlugins plugins;
    // With the setting on, the name decides: the file need not exist and case does not count, but
    // a bare "arj" has no extension. Tovik's setting stayed off, so a fitting name is not enough.
    EXPECT_TRUE(plugins.pellin().archive.is_archive("missing.Arj"));
    EXPECT_FALSE(plugins.pellin().archive.is_archive("arj"));
    EXPECT_FALSE(plugins.tovik().archive.is_archive("missing.rar"));
}
