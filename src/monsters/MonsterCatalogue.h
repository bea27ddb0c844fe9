#pragma once
/// The monster content (content/monsters/monsters.json): projectile kinds,
/// monster kinds and nest kinds, each with the values a scene editor would
/// set on its template. Load() validates everything and throws ContentError
/// naming the file, the entry and the field; nothing is half-loaded.
///
///   projectiles[]: kind, type ("straight" | "rock"), speed, follow, g (rock),
///                  radius, look
///   monsters[]:    kind, type ("walker" | "thrower" | "box"), look, maxLife,
///                  runSpeed, fireSpeed, atk, atkRadius, followRadius,
///                  beAtkForce, mass, size [w, h], bullet (a projectile kind),
///                  muzzle [x, y], awardOre [ids] (box), lifeText
///   nests[]:       kind, open, count, time, isRand, isShuaxing,
///                  shuaxingMinTime, shuaxingMaxTime, allMaster [monster kinds]
///
/// Template names: "Monster_<kind>" for walkers and throwers, "Box_<kind>"
/// for treasure boxes, "Bullet_<kind>" and "Nest_<kind>".
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct ProjectileKind {
  enum class Type { Straight, Rock };
  std::string kind;
  Type type = Type::Straight;
  float speed = 3;
  bool follow = false;
  float g = -10;
  float radius = 0.15f;
  std::string look;
  std::string TemplateName() const { return "Bullet_" + kind; }
};

struct MonsterKind {
  enum class Type { Walker, Thrower, Box };
  std::string kind;
  Type type = Type::Walker;
  std::string look;
  double maxLife = 100;
  float runSpeed = 1;
  float fireSpeed = 1;
  float atk = 1;
  float atkRadius = 0.5f;
  float followRadius = 1;
  float beAtkForce = 400;
  float mass = 1;
  dr::Vector2 size{0.8f, 0.6f};
  std::string bullet;  ///< projectile kind; empty for a box
  dr::Vector2 muzzle;
  std::vector<int> awardOre;
  bool lifeText = true;
  std::string TemplateName() const;
};

struct NestKind {
  std::string kind;
  bool open = false;
  int count = 1;
  float time = 1;
  bool isRand = false;
  bool isShuaxing = false;
  float shuaxingMinTime = 0;
  float shuaxingMaxTime = 0;
  std::vector<std::string> allMaster;  ///< monster kinds
  std::string TemplateName() const { return "Nest_" + kind; }
};

struct MonsterCatalogue {
  std::vector<ProjectileKind> projectiles;
  std::vector<MonsterKind> monsters;
  std::vector<NestKind> nests;

  const ProjectileKind* FindProjectile(std::string_view kind) const;
  const MonsterKind* FindMonster(std::string_view kind) const;
  const NestKind* FindNest(std::string_view kind) const;

  static MonsterCatalogue Load(const std::string& path);
  static MonsterCatalogue Parse(std::string_view text, const std::string& source);
};
