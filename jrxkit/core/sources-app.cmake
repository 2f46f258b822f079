# The application object, the window classes and the OpenGL window with its
# resource managers.
target_sources(jrxcore PRIVATE
  app/BasicApp.cpp
  app/BasicOglWnd.cpp
  app/BasicWnd.cpp
  app/ResourceManagers.cpp
  app/StderrLog.cpp
  app/WindowProc.cpp
)

vyx_add_test(jrxcore_app_tests
  SOURCES tests/app/BasicAppTest.cpp
  LIBS jrxcore
  LABELS gl)
