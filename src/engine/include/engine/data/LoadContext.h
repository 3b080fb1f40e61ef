#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class World;

// What a load collected: every problem as one line naming file, object and field.
struct LoadReport {
    std::vector<std::string> errors;
    bool Ok() const { return errors.empty(); }
};

// State of one file being loaded: the objects it built (for paths) and the
// references left to resolve once every object exists.
class LoadContext {
public:
    LoadContext(World& world, std::string file, LoadReport& report)
        : world_(world), file_(std::move(file)), report_(report) {}

    World& GetWorld() const { return world_; }
    const std::string& File() const { return file_; }
    void SetObjectPath(std::string path) { objectPath_ = std::move(path); }
    const std::string& ObjectPath() const { return objectPath_; }
    SceneObject* CurrentObject() const { return current_; }
    void SetCurrentObject(SceneObject* o) { current_ = o; }
    // The component field being read; errors (deferred ones too) name it.
    void SetFieldContext(std::string component, std::string field);
    void ClearFieldContext() { SetFieldContext({}, {}); }

    void Error(const std::string& what);
    void FieldError(const std::string& component, const std::string& field, const std::string& what);

    // Runs after every object of the file is built. `target` is the field the
    // task writes: reading that field again drops the earlier task.
    void Defer(std::function<void(LoadContext&)> task, const void* target = nullptr);
    void DropDeferred(const void* begin, const void* end);
    void RunDeferred();

    // While a template is copied, paths starting with its root's name mean
    // this copy, whatever the copy is called in the scene.
    int BeginTemplate(std::string rootName);
    void SetTemplateRoot(int scope, SceneObject* root);
    void EndTemplate();

    // "A/B" from the file's roots (then the world's), "." or "./A" from the
    // object being loaded, "../A" from its parent.
    SceneObject* Resolve(const std::string& path, SceneObject* from) const;
    void AddRoot(SceneObject* o) { roots_.push_back(o); }

    // Far more objects than any level holds: past it, a load stops building.
    static constexpr size_t kMaxObjects = 20000;
    // Counts one more object; false (with one error) once the cap is passed.
    bool CountObject();
    // The templates being expanded, outermost first: one may not contain itself.
    std::vector<std::string>& ActiveTemplates() { return activeTemplates_; }
    const std::vector<SceneObject*>& Roots() const { return roots_; }
    LoadReport& Report() { return report_; }

private:
    struct Where {
        std::string objectPath;
        SceneObject* object = nullptr;
        std::string component, field;
        int scope = -1;
    };
    struct Task {
        std::function<void(LoadContext&)> run;
        const void* target = nullptr;
        Where where;
    };
    struct TemplateScope {
        std::string name;
        SceneObject* root = nullptr;
        int outer = -1;
    };

    World& world_;
    std::string file_;
    LoadReport& report_;
    std::string objectPath_;
    SceneObject* current_ = nullptr;
    std::string component_, field_;
    int scope_ = -1;
    std::vector<TemplateScope> scopes_;
    std::vector<SceneObject*> roots_;
    std::vector<Task> deferred_;
    std::vector<std::string> activeTemplates_;
    size_t objects_ = 0;
};

}  // namespace engine
